#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QAbstractButton;

// What a statement page shows around its one text column of the shared
// Declarer_ImBasicInfo row.
struct ImStatement
{
    // The column, and the object name of the page's text edit.
    QString column;
    // The guidance beside the edit, in the label "label_<column>", which
    // takes at most half the page's design width; empty where the form's
    // own caption stands alone.
    QString guidance;
    // The edit's placeholder and tool tip by the registered item. Without
    // any, the edit asks "请输入"; an item not listed gets neither.
    QHash<qint64, QString> hintByItem;
};

// A page on which the declarer writes one statement: its form holds a
// length-limited text edit named after the column and a save button. The
// page classes keep their own forms and class names, by which the
// declaration check finds them; what they share is set up here.
class ImStatementPageBase : public QWidget
{
    Q_OBJECT

public:
    ~ImStatementPageBase() override;

protected:
    explicit ImStatementPageBase(QWidget *parent);

    // Run once, right after the form is built: white background, hints,
    // guidance, and the binding that shows and saves the column.
    void setUpStatement(const ImStatement &statement, QAbstractButton *saveButton);
};
