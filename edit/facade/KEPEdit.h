#pragma once

#include <QObject>
#include <QString>

// The editor's entry: opens the working file, registers a new declarer and
// shows the main window of a plan.
class KEPEdit : public QObject
{
    Q_OBJECT
public:
    static KEPEdit *getEdit();

    // True when a main window is shown and the event loop should run.
    bool showEdit(int nProjectPlanType);

private:
    KEPEdit() = default;
};
