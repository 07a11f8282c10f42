#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QPixmap>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The loading form: a frameless dialog that shows its text with cycling dots
// over the background picture while the task runs.
class KEPLoadingDialog : public QDialog
{
    Q_OBJECT

public:
    KEPLoadingDialog(QWidget *parent, const QString &text, std::function<void()> task);

private slots:
    void run();
    void updateContent();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_text;
    std::function<void()> m_task;
    int m_tickCount = 0;
    QLabel *m_label;
    QPixmap m_background;
    QTimer *m_timer;
    bool m_started = false;
    bool m_running = false;
    QFutureWatcher<void> m_watcher;
};

// The progress form: label, bar and cancel button, closed by the task's
// result.
class KEPProgressInner : public QDialog
{
    Q_OBJECT

public:
    explicit KEPProgressInner(QWidget *parent);

    void setTask(std::function<bool()> task);
    void setCancelVisible(bool visible);
    bool isCanceled() const { return m_canceled.load(); }
    // Sizes to the parent (or the screen) and centres the dialog on it.
    void placeOnParent(int width, int height);
    void centreOnParent();

public slots:
    void cancel();
    void setValueInner(int nValue);
    void setLabelTextInner(const QString &strLabelText);
    void setRangeInner(int nMin, int nMax);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::atomic_bool m_canceled{false};
    QLabel *m_label;
    QProgressBar *m_progressBar;
    QPushButton *m_cancelButton;
    std::function<bool()> m_task;
    bool m_running = false;
    QFutureWatcher<bool> m_watcher;
};
