#pragma once

#include <QWidget>

namespace KEPReport {
class ReportEngine;
}

namespace Ui {
class SharedFinishedPageClass;
}

// The last tab of a main window: the three closing steps. Verify the whole
// declaration, preview and print its report, generate the declaration file.
// Preview and generation are offered only after this page's own verification
// passed; each of the three runs the whole check again, and leaving the page
// withdraws the offer.
class SharedFinishedPage : public QWidget
{
    Q_OBJECT
public:
    explicit SharedFinishedPage(QWidget *parent = nullptr);
    ~SharedFinishedPage() override;

public slots:
    bool onVerifyData();
    bool onPrintPreview();
    bool onCreateFile();
    bool onModifyRegisterInfo();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    // Hands the engine the report template of the registered item, pointed
    // at the open declaration file; false when the item has none.
    bool loadPrintTemplate(KEPReport::ReportEngine *engine);
    // The target the user chose, "" when cancelled.
    QString askTarget();
    void offer(bool preview, bool generation);
    void inform(const QString &text);
    void warn(const QString &text);
    // Runs the whole-declaration check; a failure is told with the text,
    // unless the check stopped at a page with unsaved input, which has
    // said so itself.
    bool passesCheck(const QString &failure);

    Ui::SharedFinishedPageClass *ui;
};
