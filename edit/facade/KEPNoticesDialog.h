#pragma once

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class KEPNoticesDialogClass;
}

// The filling notices of an item, shown once after the registration. The
// dialog has no close button and ignores every key and every close request:
// it closes only when the declarer ticks the read-confirm box, which unlocks
// ten seconds after the dialog was shown.
class KEPNoticesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KEPNoticesDialog(int code);
    ~KEPNoticesDialog() override;

public slots:
    // One tick of the countdown, once a second while it runs.
    void onTimeout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::KEPNoticesDialogClass> m_ui;
    int m_nCountDown = 10;
    QTimer *m_pTimer = nullptr;
};
