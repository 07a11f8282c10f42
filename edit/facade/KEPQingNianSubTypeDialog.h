#pragma once

#include <QDialog>

#include <memory>

class QAbstractButton;

namespace Ui {
class KEPQingNianSubTypeDialogClass;
}

// Lets a declarer of the young-talent item fill in the talent plan alone or
// together with one of the two postdoctoral items. Frameless: its confirm
// button is the only way out.
class KEPQingNianSubTypeDialog : public QDialog
{
    Q_OBJECT

public:
    KEPQingNianSubTypeDialog();
    ~KEPQingNianSubTypeDialog() override;

    // The item code to add to the young-talent item: 0, or the code of the
    // chosen postdoctoral item.
    int getSubType() const { return m_nSubType; }

public slots:
    void onButtonPressed(QAbstractButton *button);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::KEPQingNianSubTypeDialogClass> m_ui;
    int m_nSubType = 0;
};
