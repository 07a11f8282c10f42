/*
 * Holds the award names, classes and awarding bodies, the helpers that refill the combo boxes, and
 * the shared base of the honour dialogs. A dialog builds its form, calls takeFields to find its
 * inputs by name, and can then use the other methods, which work on those pointers. The box
 * helpers switch a field between a fixed choice and free text and fill it with signals blocked, so
 * a caller must update dependent fields itself. checkBeforeSave holds awards to a ranking and,
 * where the form has a class box, to a class.
 */
#include "ImHonourForms.h"

#include "KEPComboBoxes.h"
#include "KEPLengthCut.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kRankingHint =
    QStringLiteral("请按照“个人排名/总人数”格式填写，如 1/3。如无法用排序衡量，则填写\"无\"");
const QString kRankingFormat = QStringLiteral("排名（个人排序/总人数） 不符合格式");
const QString kClassMissing = QStringLiteral("荣誉奖项等级还未选择");
const QString kChoose = QStringLiteral("请选择");

// The classes of each national science award; the first row whose award
// the name contains decides.
struct AwardClasses
{
    QStringList awards;
    QStringList classes;
};

const QVector<AwardClasses> &classTable()
{
    static const QVector<AwardClasses> table = {
        {{QStringLiteral("国家技术发明奖")},
         {QStringLiteral("特等奖"), QStringLiteral("一等奖"), QStringLiteral("二等奖"),
          QStringLiteral("三等奖"), QStringLiteral("四等奖")}},
        {{QStringLiteral("国家最高科学技术奖"), QStringLiteral("国际科学技术合作奖")},
         {QStringLiteral("获得者")}},
        {{QStringLiteral("国家自然科学奖")}, {QStringLiteral("一等奖"), QStringLiteral("二等奖")}},
        {{QStringLiteral("国家科学技术进步奖")},
         {QStringLiteral("特等奖"), QStringLiteral("一等奖"), QStringLiteral("二等奖")}},
    };
    return table;
}

} // namespace

namespace ImHonourForms {

QString honourType()
{
    return QStringLiteral("荣誉");
}

QString awardType()
{
    return QStringLiteral("奖项");
}

QString otherName()
{
    return QStringLiteral("其他");
}

const QStringList &nationalScienceAwards()
{
    static const QStringList awards = {
        QStringLiteral("国家最高科学技术奖"), QStringLiteral("国家科学技术进步奖"),
        QStringLiteral("国家技术发明奖"), QStringLiteral("国家自然科学奖"),
        QStringLiteral("国际科学技术合作奖")};
    return awards;
}

QStringList awardNames()
{
    // "其他" is added only here, so isNationalScienceAward stays false for it and no class is
    // demanded.
    return nationalScienceAwards() + QStringList{otherName()};
}

// A name counts if it contains an award, so extra text around it does no harm: "2019年度国家自然科学奖" is
// still recognised.
bool isNationalScienceAward(const QString &name)
{
    for (const QString &award : nationalScienceAwards()) {
        if (name.contains(award)) {
            return true;
        }
    }
    return false;
}

// For "国家自然科学奖" the first two rows do not match and the third returns 一等奖 and 二等奖. A name outside
// the table gives an empty list.
QStringList awardClasses(const QString &name)
{
    for (const AwardClasses &row : classTable()) {
        for (const QString &award : row.awards) {
            if (name.contains(award)) {
                return row.classes;
            }
        }
    }
    return {};
}

QStringList allLevels()
{
    return {QStringLiteral("世界级"), QStringLiteral("国家级"), QStringLiteral("省部级"),
            QStringLiteral("其他")};
}

QStringList nationalLevel()
{
    return {QStringLiteral("国家级")};
}

QString stateCouncil()
{
    return QStringLiteral("中华人民共和国国务院");
}

QString skillAwardsMinistry()
{
    return QStringLiteral("中华人民共和国人力资源和社会保障部");
}

const QVector<AwardingBody> &labourHonours()
{
    static const QVector<AwardingBody> table = {
        {QStringLiteral("全国劳动模范"), QStringLiteral("中共中央、中华人民共和国国务院")},
        {QStringLiteral("全国五一劳动奖章"), QStringLiteral("中华全国总工会")},
    };
    return table;
}

const QVector<AwardingBody> &personalHonours()
{
    // Calling labourHonours() builds its table first if need be, so this sum does not depend on
    // the order in which statics are initialised.
    static const QVector<AwardingBody> table =
        labourHonours() +
        QVector<AwardingBody>{
            {QStringLiteral("改革开放40年百名杰出民营企业家"),
             QStringLiteral("中共中央统一战线工作部、中华全国工商业联合会")},
            {QStringLiteral("全国非公有制经济人士优秀中国特色社会主义事业建设者"),
             QStringLiteral("中共中央统一战线工作部、中华人民共和国工业和信息化部、"
                            "中华人民共和国人力资源和社会保障部、国家市场监督管理总局、"
                            "中华全国工商业联合会")},
        };
    return table;
}

// The first row whose honour the name contains decides. An unknown or empty name gives an empty
// string, which offerDepartment turns into a list with no body to choose.
QString awardingBodyOf(const QVector<AwardingBody> &table, const QString &name)
{
    for (const AwardingBody &row : table) {
        if (name.contains(row.honour)) {
            return row.department;
        }
    }
    return QString();
}

QStringList honoursOf(const QVector<AwardingBody> &table)
{
    QStringList honours;
    for (const AwardingBody &row : table) {
        honours << row.honour;
    }
    return honours;
}

// The blank entry comes first and is made current, so the user has to choose. Since signals are
// blocked, no handler hears that the old choice is gone.
void refill(QComboBox *box, const QStringList &items)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QString());
    box->addItems(items);
    box->setCurrentIndex(0);
}

void makeChoice(QComboBox *box)
{
    // Qt drops the box's line edit here, which is why setHint tests for one before using it.
    box->setEditable(false);
}

void makeFreeText(QComboBox *box)
{
    box->setEditable(true);
    // A new line edit starts without the box's placeholder.
    box->lineEdit()->setPlaceholderText(box->placeholderText());
}

void emptyFreeText(QComboBox *box)
{
    // The box must be editable before setEditText, which has no effect without a line edit.
    makeFreeText(box);
    const QSignalBlocker blocker(box);
    box->clear();
    box->setEditText(QString());
}

void setHint(QComboBox *box, const QString &placeholder, const QString &toolTip)
{
    box->setPlaceholderText(placeholder);
    box->setToolTip(toolTip);
    if (box->lineEdit() != nullptr) {
        // An editable box shows its line edit's placeholder, not its own, so the hint goes to
        // both.
        box->lineEdit()->setPlaceholderText(placeholder);
    }
}

void offerDepartment(QComboBox *department, const QString &body)
{
    makeChoice(department);
    setHint(department, kChoose, kChoose);
    // An empty body must become an empty list: as an entry it would put a second blank line under
    // the one refill adds.
    refill(department, body.isEmpty() ? QStringList() : QStringList{body});
}

void freeDepartment(QComboBox *department, const QString &placeholder, const QString &toolTip)
{
    // Free text comes first, so that the line edit exists when the hint is set and the new hint
    // replaces the old one copied over.
    emptyFreeText(department);
    setHint(department, placeholder, toolTip);
}

QString departmentHint()
{
    return QStringLiteral("请填写规范的颁发部门全称");
}

// A width of 0 or less leaves that column without a fixed width. With nameWidth 0, column 2 gets
// no entry while columns 0, 1, 3, 4 and 5 keep theirs.
KEPListPageSetup listSetup(const QString &nameCaption, int nameWidth, int departmentWidth)
{
    KEPListPageSetup setup;
    setup.captions = QStringList{QStringLiteral("类型"),
                                 QStringLiteral("获奖时间"),
                                 nameCaption,
                                 QStringLiteral("其他荣誉奖项名称"),
                                 QStringLiteral("级别"),
                                 QStringLiteral("排名"),
                                 QStringLiteral("颁发部门")};
    const QVector<int> widths = {80, 120, nameWidth, 240, 120, 120, departmentWidth};
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) > 0) {
            setup.widths << KEPColumnWidth::fixedAt(column, widths.at(column));
        }
    }
    return setup;
}

} // namespace ImHonourForms

ImHonourDialog::ImHonourDialog(QWidget *parent) : QDialog(parent) {}

// Must run after the form is built and before any other method here, as they use these pointers
// unchecked. Only the class box may be missing, so m_rank is left out of the assertion and may
// stay null.
void ImHonourDialog::takeFields()
{
    m_honorType = findChild<QComboBox *>(QStringLiteral("honorType"));
    m_name = findChild<QComboBox *>(QStringLiteral("name"));
    m_rank = findChild<QComboBox *>(QStringLiteral("rank"));
    m_nameOther = findChild<QLineEdit *>(QStringLiteral("name_o"));
    m_grade = findChild<QComboBox *>(QStringLiteral("grade"));
    m_ranking = findChild<QLineEdit *>(QStringLiteral("ranking"));
    m_department = findChild<QComboBox *>(QStringLiteral("department"));
    Q_ASSERT(m_honorType && m_name && m_nameOther && m_grade && m_ranking && m_department);
}

void ImHonourDialog::setUpRanking()
{
    showRow(m_ranking, false);
    KEPLengthCut::limit(m_ranking, 8);
    m_ranking->setPlaceholderText(kRankingHint);
    m_ranking->setToolTip(kRankingHint);
}

// Adding to an empty box makes 荣誉 current. With announce the type handler hears of it and sets the
// rows; without it the dialog has to set them itself.
void ImHonourDialog::addTypes(bool announce)
{
    const QSignalBlocker blocker(announce ? nullptr : m_honorType);
    m_honorType->addItems({ImHonourForms::honourType(), ImHonourForms::awardType()});
}

void ImHonourDialog::askForLevel()
{
    showRow(m_grade, true);
    showRow(m_ranking, false);
    // Clearing the hidden field keeps a ranking typed for an award from being saved with an
    // honour.
    m_ranking->clear();
}

void ImHonourDialog::dropOtherName()
{
    showRow(m_nameOther, false);
    // The text goes with the row, so a name the user can no longer see is not stored.
    m_nameOther->clear();
}

bool ImHonourDialog::isHonour() const
{
    return m_honorType->currentText().contains(ImHonourForms::honourType());
}

void ImHonourDialog::showRow(QWidget *field, bool visible)
{
    KEPRowDialogs::setFieldRowVisible(field, visible);
}

// Anything but an award passes at once, since only awards carry a ranking. The ranking is checked
// before the class, so the user gets one warning at a time.
bool ImHonourDialog::checkBeforeSave()
{
    if (!m_honorType->currentText().contains(ImHonourForms::awardType())) {
        return true;
    }
    if (!KEPRowDialogs::checkRanking(this, m_ranking, kRankingFormat)) {
        return false;
    }
    // The null test comes first because a form may have no class box. With one, 国家自然科学奖 and no
    // class is refused, while 其他 passes.
    if (m_rank != nullptr && ImHonourForms::isNationalScienceAward(m_name->currentText()) &&
        m_rank->currentText().isEmpty()) {
        KEPRowDialogs::warn(this, kClassMissing);
        return false;
    }
    return true;
}
