#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The editor's entry: opens the working file, judges its header, registers a
// new declarer and shows the main window of the registered plan item; opens
// any declaration file for read-only viewing; runs the whole-declaration
// check. Every message it has for the user it shows itself.
class KEPEdit : public QObject
{
    Q_OBJECT
public:
    static KEPEdit *getEdit();
    ~KEPEdit() override;

    // True when a main window is shown and the event loop should run.
    bool showEdit(int nProjectPlanType);
    // Views a declaration file read-only in a modal main window, titled so,
    // and then returns to the working file when one was open for editing.
    // Only a declaration of a known plan opens; anything else is refused
    // before it is opened as a database, with a message naming the file and
    // why. False when it was refused or has no main window (the user has
    // been told).
    bool showEdit(QString strFilePath);
    bool showQiMingEdit();
    bool showHaiWaiYinCaiEdit();
    // The whole-declaration check of the registered item; the argument is
    // not used.
    bool verifyDeclarer(int nProjectPlanType);

    // Every page, row dialog and list page hands itself in once while it is
    // built, so that read-only viewing reaches it.
    bool monitorWidget(QWidget *pWidget);
    // True while at least one read-only main window is open: then nothing in
    // the editor writes to the declaration file.
    bool isReadOnlyMode() const;

    // Test-only: puts the editor into read-only mode without opening a window.
    static void setReadOnlyModeForTesting(bool on);

private:
    KEPEdit() = default;

    bool showEditInner(int nProjectPlanType);
    // The first-use registration; false when it was cancelled or could not be
    // stored (the user has been told).
    bool doRegistration(int nProjectPlanType);
};
