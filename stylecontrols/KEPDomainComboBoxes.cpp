#include "KEPDomainComboBoxes.h"

#include "KEPBaseData.h"

#include <QEvent>
#include <QLineEdit>
#include <QVector>

#include <algorithm>

namespace {

QStringList options(EnOptionType type)
{
    return KEPBaseData::getData()->getOptions(type);
}

QStringList withLast(QStringList items, const QString &last)
{
    items.append(last);
    return items;
}

QStringList withoutFirst(QStringList items, const QString &item)
{
    const int index = items.indexOf(item);
    if (index >= 0) {
        items.removeAt(index);
    }
    return items;
}

// What a district or industry box still shows of its entry where a page is
// short of room.
constexpr int kFewCharacters = 6;

// Region and industry names run long. Such a box asks for the width of the
// entries it holds now (a cascade refills it), takes no less than its least
// contents length where the page is short of room, and opens its list as
// wide as its entries (its base does that whenever it opens).
void sizeByEntries(QComboBox *box, int leastContentsLength)
{
    box->setMinimumContentsLength(leastContentsLength);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

// Chinese characters are set on a square body: in a font that has them,
// each is as wide as any other.
bool isChineseCharacter(QChar character)
{
    const ushort code = character.unicode();
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
           (code >= 0xF900 && code <= 0xFAFF);
}

// The width of the widest of the names. Shaping every name of a long list
// is a good part of a window's start, and among names of Chinese characters
// only the longest can be the widest: those within two characters of the
// longest are measured (the margin covers a character that comes from a
// fallback font), with every name that holds any other character; of the
// several hundred city names, a score.
int widestNameWidth(const QFontMetrics &metrics, const QStringList &names)
{
    constexpr int otherCharacters = -1;
    QVector<int> chineseLengths;
    chineseLengths.reserve(names.size());
    int longest = 0;
    for (const QString &name : names) {
        const bool chinese = std::all_of(name.cbegin(), name.cend(), isChineseCharacter);
        chineseLengths.append(chinese ? name.size() : otherCharacters);
        if (chinese) {
            longest = qMax(longest, name.size());
        }
    }
    int widest = 0;
    for (int i = 0; i < names.size(); ++i) {
        const int length = chineseLengths.at(i);
        if (length == otherCharacters || length >= longest - 2) {
            widest = qMax(widest, metrics.horizontalAdvance(names.at(i)));
        }
    }
    return widest;
}

// Every province or city box of a window measures the same few hundred names
// in the same font, once when it is built and again when it is polished: the
// widest is measured once for each list, font and resolution. The lists are
// the process's own, built once and never changed, so a list is known by its
// address.
int wholeNamesWidth(const QComboBox *box, const QStringList &names)
{
    struct MeasuredIn
    {
        const QStringList *names;
        QString font;
        int dpi;
        bool operator==(const MeasuredIn &other) const
        {
            return names == other.names && dpi == other.dpi && font == other.font;
        }
    };
    struct Measured
    {
        MeasuredIn in;
        int width;
    };
    static QVector<Measured> measured;
    const QWidget *shows = box->lineEdit() != nullptr ? static_cast<QWidget *>(box->lineEdit())
                                                      : static_cast<const QWidget *>(box);
    const QFontMetrics metrics = shows->fontMetrics();
    const MeasuredIn in{&names, shows->font().key(), shows->logicalDpiY()};
    for (const Measured &known : qAsConst(measured)) {
        if (known.in == in) {
            return known.width;
        }
    }
    const int width = widestNameWidth(metrics, names);
    measured.append({in, width});
    return width;
}

// Keeps a box's least width at what shows each of the names whole, in
// whatever font the box has now (a page's font or style sheet reaches the
// box after it was built): the box asks for the room of the widest name
// (KEPBaseComboBox::setLeastTextWidth), to the pixel, and for no contents
// length of its own beyond one character.
class WholeNamesLength : public QObject
{
public:
    WholeNamesLength(KEPBaseComboBox *box, const QStringList &names) : QObject(box), m_names(names)
    {
        sizeByEntries(box, 1);
        box->setLeastTextWidth(wholeNamesWidth(box, m_names));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
            auto *box = qobject_cast<KEPBaseComboBox *>(watched);
            if (box == nullptr) {
                return false;
            }
            // A form's contents length stands in for the box's own measure.
            if (box->minimumContentsLength() != 1) {
                box->setMinimumContentsLength(1);
            }
            box->setLeastTextWidth(wholeNamesWidth(box, m_names));
            // A least width a form gives the box stands in for the box's own
            // least size; it may only add to it.
            const int least = box->minimumSizeHint().width();
            if (box->minimumWidth() > 0 && box->minimumWidth() < least) {
                box->setMinimumWidth(least);
            }
        }
        return false;
    }

private:
    const QStringList &m_names;
};

const QStringList &allProvinces()
{
    static const QStringList provinces = KEPBaseData::getData()->getProvince();
    return provinces;
}

const QStringList &allCities()
{
    static const QStringList cities = [] {
        QStringList all;
        for (const QString &province : KEPBaseData::getData()->getProvince()) {
            all << KEPBaseData::getData()->getCity(province);
        }
        return all;
    }();
    return cities;
}

// The industries the technical fields belong to: a field is named
// "industry-field", and the industry is what a box must show whole.
const QStringList &technicalIndustries()
{
    static const QStringList industries = [] {
        QStringList names;
        for (const QString &field : KEPBaseData::getData()->getTechFields(QString(), QString())) {
            const QString industry = field.section(QLatin1Char('-'), 0, 0);
            if (!names.contains(industry)) {
                names << industry;
            }
        }
        return names;
    }();
    return industries;
}

// The technical fields' whole names.
const QStringList &technicalFieldNames()
{
    static const QStringList names = [] {
        QStringList fields = KEPBaseData::getData()->getTechFields(QString(), QString());
        fields.removeAll(QString());
        return fields;
    }();
    return names;
}

QStringList provincesWithUndecided()
{
    QStringList provinces = KEPBaseData::getData()->getProvince();
    provinces.insert(1, QStringLiteral("暂无明确意向"));
    return provinces;
}

} // namespace

KEP1SpecialDetailComboBox::KEP1SpecialDetailComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, {QString(), QStringLiteral("学历破格")})
{
}

KEP2SpecialDetailComboBox::KEP2SpecialDetailComboBox(QWidget *parent)
    : KEPDomainComboBox(
          parent, {QString(), QStringLiteral("无海外学历破格"), QStringLiteral("企业创办时间破格")})
{
}

KEP3SpecialDetailComboBox::KEP3SpecialDetailComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, {QString(), QStringLiteral("海外工作时间破格")})
{
}

KEP4SpecialDetailComboBox::KEP4SpecialDetailComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, {QStringLiteral("年龄破格")})
{
}

KEPGuoNeiZhiWuComboBox::KEPGuoNeiZhiWuComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, {QString(), QStringLiteral("教授"), QStringLiteral("副教授"),
                                 QStringLiteral("讲师"), QStringLiteral("博士后"),
                                 QStringLiteral("企业高级职务")})
{
}

KEPPartTimeComboBox::KEPPartTimeComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, {QString(), QStringLiteral("全职"), QStringLiteral("兼职")})
{
}

KEPPreviousEmployerTypeComboBox::KEPPreviousEmployerTypeComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, options(OptionForeignUnitType))
{
}

KEPQiMingChuangXinPreviousEmployerTypeComboBox::KEPQiMingChuangXinPreviousEmployerTypeComboBox(
    QWidget *parent)
    : KEPDomainComboBox(parent, options(OptionForeignUnitType))
{
}

KEPQiMingQingNianPreviousEmployerTypeComboBox::KEPQiMingQingNianPreviousEmployerTypeComboBox(
    QWidget *parent)
    : KEPDomainComboBox(parent, options(OptionForeignUnitType))
{
}

KEPQiMingChuangYePreviousEmployerTypeComboBox::KEPQiMingChuangYePreviousEmployerTypeComboBox(
    QWidget *parent)
    : KEPDomainComboBox(parent, withLast(options(OptionForeignUnitType), QStringLiteral("未工作")))
{
}

KEPQuNianShenQingJiHuaComboBox::KEPQuNianShenQingJiHuaComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, options(OptionTalentPlanName))
{
}

KEPNoChinaCountryComboBox::KEPNoChinaCountryComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, withoutFirst(options(OptionNationality), QStringLiteral("中国")))
{
}

KEPAdjustProviceComboBox::KEPAdjustProviceComboBox(QWidget *parent)
    : KEPDomainComboBox(parent, provincesWithUndecided())
{
    setListedItemRequired(true);
}

// The province and city lists are complete: a text outside them names no
// region, and the cascade below it offers nothing. The district list is
// not, so a district may be typed.
KEPProviceComboBox::KEPProviceComboBox(QWidget *parent) : KEPAutoMatchAdjustWithComboBox(parent)
{
    setListedItemRequired(true);
    // Province and city names are short enough to be shown whole on every
    // page, "新疆维吾尔自治区" and "自治区直辖县级行政区划" too.
    new WholeNamesLength(this, allProvinces());
}

KEPCityComboBox::KEPCityComboBox(QWidget *parent) : KEPAutoMatchAdjustWithComboBox(parent)
{
    setListedItemRequired(true);
    new WholeNamesLength(this, allCities());
}

KEPAreaComboBox::KEPAreaComboBox(QWidget *parent) : KEPAutoMatchAdjustWithComboBox(parent)
{
    sizeByEntries(this, kFewCharacters);
}

KEPNationalIndustryClassify1ComboBox::KEPNationalIndustryClassify1ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
    sizeByEntries(this, kFewCharacters);
}

KEPNationalIndustryClassify2ComboBox::KEPNationalIndustryClassify2ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
    sizeByEntries(this, kFewCharacters);
}

KEPNationalIndustryClassify3ComboBox::KEPNationalIndustryClassify3ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
    sizeByEntries(this, kFewCharacters);
}

// A technical field's name runs to two dozen characters, more than a page
// beside other fields can give; the box shows at least its industry whole,
// "新一代信息技术产业" among them.
KEPTechnicalFieldsClassify1ComboBox::KEPTechnicalFieldsClassify1ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent),
      m_wholeNames(new WholeNamesLength(this, technicalIndustries()))
{
}

void KEPTechnicalFieldsClassify1ComboBox::setWholePaths(bool whole)
{
    if (whole == m_wholePaths) {
        return;
    }
    m_wholePaths = whole;
    delete m_wholeNames;
    m_wholeNames =
        new WholeNamesLength(this, whole ? technicalFieldNames() : technicalIndustries());
    updateGeometry();
}

// The lower levels of a technical field name parts of its field; where a
// form gives them little room they still show the length of the longest
// industry whole.
KEPTechnicalFieldsClassify2ComboBox::KEPTechnicalFieldsClassify2ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
    new WholeNamesLength(this, technicalIndustries());
}

KEPTechnicalFieldsClassify3ComboBox::KEPTechnicalFieldsClassify3ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
    new WholeNamesLength(this, technicalIndustries());
}

KEPTechDuties1ComboBox::KEPTechDuties1ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
}

KEPTechDuties2ComboBox::KEPTechDuties2ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
}

KEPAdvTechMastered1ComboBox::KEPAdvTechMastered1ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
}

KEPAdvTechMastered2ComboBox::KEPAdvTechMastered2ComboBox(QWidget *parent)
    : KEPAutoMatchAdjustWithComboBox(parent)
{
}
