#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QDialog;
class QWidget;
struct KEP_Table_Registration;

// Builds the main window of the registered plan or item, keeps the open
// main windows, and runs read-only mode: while a read-only main window is
// open, every monitored widget has its inputs made read-only or disabled
// each time it is shown.
class KEPEditManager : public QObject
{
    Q_OBJECT

public:
    static KEPEditManager *getManager();

    // True while at least one read-only main window is open.
    bool isReadOnlyMode() const { return !m_setReadOnlyEdit.isEmpty(); }

    // True when the plan's item has a main window (of the table, whatever a
    // test factory builds).
    static bool hasMainPage(qint64 plan, qint64 item);

    // Test-only: builds every main page with this factory (it may return
    // null) instead of the table of main pages; an empty one restores it.
    using MainPageFactory = std::function<QWidget *(const KEP_Table_Registration &)>;
    static void setMainPageFactoryForTesting(MainPageFactory factory);

signals:
    bool beginReadOnlyMode();
    bool endReadOnlyMode();

public slots:
    // Each returns the main window of the model's registration, deleted when
    // it closes, or null when that plan or item has no main page. Read-only
    // windows keep only the "查看" and "数据校验" buttons and the lists' edit
    // buttons (which open a row read-only) usable; the one the facade runs
    // modally also the print preview and the viewers of filled attachments.
    QDialog *createExecReadOnlyEdit();
    QDialog *createNormalEdit();
    QDialog *createShowReadOnlyEdit();

public:
    // Makes the input widgets below the widget read-only or disabled; the
    // list tables below it then set their own buttons, so that a list's
    // edit button still opens its current row (read-only) for viewing.
    Q_INVOKABLE void makeWidgetReadOnly(QObject *pWidget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KEPEditManager() = default;

    QDialog *createMainWindow();
    QDialog *createReadOnlyEdit(int mode);
    void track(QDialog *window, QSet<QObject *> &windows);
    void forget(QObject *window);

    // Kept as plain objects, so that a window is found also while it is
    // being destroyed.
    QSet<QObject *> m_setReadOnlyEdit;
    QSet<QObject *> m_setNormalEdit;
    // How the last read-only window was requested: 1 shown modally by the
    // facade, 2 shown by its caller; 0 before any.
    int m_nMode = 0;
};
