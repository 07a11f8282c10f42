#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPdfPageNavigation;
class QToolButton;

// The page control of the viewer's tool bar: previous, the one-based page
// number, the page count and next.
class KEPPageSelector : public QWidget
{
    Q_OBJECT

public:
    explicit KEPPageSelector(QWidget *parent = nullptr);

    void attachPageNavigation(QPdfPageNavigation *pageNavigation);

public slots:
    void onCurrentPageChanged(int page);
    void pageNumberEdited();

private:
    QPdfPageNavigation *m_pageNavigation = nullptr;
    QLineEdit *m_pageNumberEdit;
    QLabel *m_pageCountLabel;
    QToolButton *m_previousPageButton;
    QToolButton *m_nextPageButton;
};
