#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The editor's entry: opens the working file, registers a new declarer and
// shows the main window of a plan.
class KEPEdit : public QObject
{
    Q_OBJECT
public:
    static KEPEdit *getEdit();

    // True when a main window is shown and the event loop should run.
    bool showEdit(int nProjectPlanType);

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
};
