#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ImNoticesWidget;
}

// The filling notices of the manufacturing items: a built-in notice, replaced
// by the item's own notices file when there is one.
class ImNoticesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImNoticesWidget(QWidget *parent = nullptr);
    ~ImNoticesWidget() override;

    // Shows the notices file of an item or sub-item code. A missing or empty
    // file leaves the notice shown so far.
    void setType(int code);

    // The notices file of a code below a data folder: one folder per
    // manufacturing item, "default" for every other code.
    static QString noticesFilePath(const QString &dataFolder, int code);

private:
    std::unique_ptr<Ui::ImNoticesWidget> m_ui;
};
