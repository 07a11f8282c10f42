#pragma once

#include "KEPListPages.h"
#include "KEPRowDialogs.h"
#include "KEPSaveCheck.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVector>

// What the honour lists of the manufacturing plan share: the award and
// honour tables behind their cascades, the moves their dialogs make on a
// combo box, the list set-up and the name cell that carries an award's class.
namespace ImHonourForms {

QString honourType();
QString awardType();
QString otherName();

// The five national science awards, in the order the award lists offer them.
const QStringList &nationalScienceAwards();
// The national awards, then "其他".
QStringList awardNames();
bool isNationalScienceAward(const QString &name);
// The classes of the national science award that the name contains; none
// for any other name.
QStringList awardClasses(const QString &name);
// The levels of an honour: "世界级" to "其他", or "国家级" alone for a listed
// honour.
QStringList allLevels();
QStringList nationalLevel();

// The awarding body of the national science awards.
QString stateCouncil();
// The awarding body of "中华技能大奖" and "全国技术能手".
QString skillAwardsMinistry();

// An honour of a fixed list and the body that awards it.
struct AwardingBody
{
    QString honour;
    QString department;
};
// The national labour honours.
const QVector<AwardingBody> &labourHonours();
// The labour honours, then the two honours of private entrepreneurs.
const QVector<AwardingBody> &personalHonours();
// The body of the first honour in the table that the name contains; empty
// when there is none.
QString awardingBodyOf(const QVector<AwardingBody> &table, const QString &name);
QStringList honoursOf(const QVector<AwardingBody> &table);

// Empties the box and offers the empty entry, then the items, the empty entry
// current. Nothing is announced: the dialog runs what follows the box itself,
// so a refill that leaves the text as it was still resets the fields below.
void refill(QComboBox *box, const QStringList &items);
// The box takes only one of its items: not editable, and Return keeps
// nothing else.
void makeChoice(QComboBox *box);
// The box takes any text; Return keeps what was typed, without adding it
// to the items.
void makeFreeText(QComboBox *box);
// Free text, without items and without a text; nothing is announced, as
// for refill.
void emptyFreeText(QComboBox *box);
// The placeholder shown while the box is empty, and its tool tip.
void setHint(QComboBox *box, const QString &placeholder, const QString &toolTip);

// The department as a choice between the empty entry and the body (none
// when empty), with the hint "请选择".
void offerDepartment(QComboBox *department, const QString &body);
// The department as free text, emptied, with its own hint.
void freeDepartment(QComboBox *department, const QString &placeholder, const QString &toolTip);
// "请填写规范的颁发部门全称".
QString departmentHint();

// The three honour lists whose name cell shows an award's class: the name,
// "/" and the class while the row has one (except a name that is exactly
// "其他" where keepOther). The row keeps the stored name.
template <typename T> KEPRowDisplay<T> nameWithClass(bool keepOther = false)
{
    return [keepOther](const T &row) {
        T shown = row;
        if (!row.rank.isEmpty() && !(keepOther && row.name == otherName())) {
            shown.name = row.name + QLatin1Char('/') + row.rank;
        }
        return shown;
    };
}

// The seven columns of an honour list; the department keeps the default
// width when departmentWidth is 0.
KEPListPageSetup listSetup(const QString &nameCaption, int nameWidth, int departmentWidth = 0);

} // namespace ImHonourForms

// The row dialog of an honour list: a type ("荣誉" or "奖项") and a name decide
// which fields are asked for; the subclass's slots move the form between its
// states. An award is refused while its ranking is malformed or, where the
// form asks for a class, while a national science award has none; the dialog
// then stays open with its input.
class ImHonourDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    bool checkBeforeSave() override;

protected:
    explicit ImHonourDialog(QWidget *parent);

    // Takes the fields by their column names once the form is set up; a form
    // without an award class has no `rank`.
    void takeFields();
    // The shared steps after the type's items: background, binding on the
    // save button, size after show, the ranking edit (hidden), and a last run
    // of the name's cascade.
    template <typename T> void finishSetUp(QAbstractButton *saveButton);
    virtual void runNameCascade(const QString &name) = 0;

    // The two types, "荣誉" current; with announce the type's slot runs.
    void addTypes(bool announce);
    bool isHonour() const;
    // The level asked for, the ranking hidden and emptied.
    void askForLevel();
    // The other name hidden and emptied.
    void dropOtherName();
    // Shows or hides a field with its caption.
    static void showRow(QWidget *field, bool visible);

    QComboBox *m_honorType = nullptr;
    QComboBox *m_name = nullptr;
    QComboBox *m_rank = nullptr;
    QLineEdit *m_nameOther = nullptr;
    QComboBox *m_grade = nullptr;
    QLineEdit *m_ranking = nullptr;
    QComboBox *m_department = nullptr;

private:
    void setUpRanking();
};

template <typename T> void ImHonourDialog::finishSetUp(QAbstractButton *saveButton)
{
    KEPRowDialogs::setUpRowDialog<T>(this, saveButton);
    setUpRanking();
    runNameCascade(m_name->currentText());
}
