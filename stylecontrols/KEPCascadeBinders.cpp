#include "KEPCascadeBinders.h"

#include "KEPBaseData.h"
#include "KEPDomainComboBoxes.h"
#include "KEPKeyBinders.h"
#include "KEPUserCommit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString chongqing = QStringLiteral("重庆市");
const QString noTitle = QStringLiteral("无");
const QString otherUniversity = QStringLiteral("其他");
const QString china = QStringLiteral("中国");
constexpr int popupMargin = 40;

KEPBaseData *baseData()
{
    return KEPBaseData::getData();
}

bool isItemOf(const QComboBox *comboBox, const QString &text)
{
    return comboBox->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >=
           0;
}

// Whether a list offers anything besides the empty entry.
bool hasEntries(const QStringList &items)
{
    return std::any_of(items.cbegin(), items.cend(),
                       [](const QString &item) { return !item.isEmpty(); });
}

// The popup is only ever widened, to the widest item plus a margin, when the
// box itself is narrower than that.
void widenPopup(QComboBox *comboBox)
{
    const QFontMetrics metrics(comboBox->font());
    int widest = 0;
    for (int i = 0; i < comboBox->count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(comboBox->itemText(i)));
    }
    const int wanted = widest + popupMargin;
    if (comboBox->width() < wanted && comboBox->view()->minimumWidth() < wanted) {
        comboBox->view()->setMinimumWidth(wanted);
    }
}

// Turning an auto-match box editable again gives it a new line edit; the
// box's own contains-match completer is put back on it.
void setEditableKeepingCompleter(QComboBox *comboBox, bool editable)
{
    if (comboBox->isEditable() == editable) {
        return;
    }
    comboBox->setEditable(editable);
    if (editable) {
        if (auto *own = comboBox->findChild<QCompleter *>(QString(), Qt::FindDirectChildrenOnly)) {
            comboBox->setCompleter(own);
        }
    }
}

// How one level follows the level above it.
struct CascadeStep
{
    // What an empty upper text does to the level below, besides offering it
    // nothing.
    enum class EmptyText { Refills, Disables, KeepsItsState };
    enum class EnabledWhen {
        // The upper text is not empty and every upper text is an item.
        UpperTextsAreItems,
        // The upper text is an item and the upper level is enabled.
        UpperTextIsItemOfEnabledLevel,
        UpperTextIsItem,
        UpperTextNotEmpty,
    };

    // The items of the lower level for the texts of the levels above, top first.
    std::function<QStringList(const QStringList &upperTexts)> items;
    EmptyText emptyText = EmptyText::Refills;
    EnabledWhen enabledWhen = EnabledWhen::UpperTextsAreItems;
    // The level stays disabled, and so is never demanded, where the base
    // data has no entry below the upper text (a city without districts).
    bool disabledWithoutEntries = false;
    bool editableFollowsEnabled = false;
    bool widensPopup = false;
    // What the user's choice of an upper text puts into the emptied level.
    std::function<void(KEPAutoMatchComboBox *lower, const QString &upperText)> afterChoice;
};

// Runs a reaction whenever the watched level is enabled or disabled, by
// whomever: a level that is enabled only below an enabled one follows it.
class CascadeEnabledFollower : public QObject
{
public:
    CascadeEnabledFollower(QWidget *level, std::function<void()> follow)
        : QObject(level), m_follow(std::move(follow))
    {
        level->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::EnabledChange) {
            m_follow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_follow;
};

// One cascade over N levels: level i + 1 follows level i by steps[i]. A null
// lower level ends the cascade there.
//
// The state of a level (its list, enabled, editable) follows the texts above
// it on every change, a row being filled in included, and keeps the text the
// level shows: a row shows its stored values whatever the order they are
// written in. Only the user's commit of a different upper text empties the
// levels below it.
void bindCascade(const QList<KEPAutoMatchComboBox *> &levels, const QList<CascadeStep> &steps)
{
    struct Cascade
    {
        QList<KEPAutoMatchComboBox *> levels;
        QList<CascadeStep> steps;
        QVector<int> runs;

        bool hasLevel(int level) const
        {
            return level < levels.size() && levels.at(level) != nullptr;
        }

        // Refills the level below `upper` from the texts above it. Emptying a
        // level whose text is already empty sends no change, yet the levels
        // below it must still follow: its refill is then run here.
        void follow(int upper)
        {
            ++runs[upper];
            KEPAutoMatchComboBox *above = levels.at(upper);
            KEPAutoMatchComboBox *lower = levels.at(upper + 1);
            if (lower == nullptr) {
                return;
            }
            const CascadeStep &step = steps.at(upper);
            const QString text = above->currentText();
            const QString kept = lower->currentText();
            const bool lowerFollows = upper + 1 < steps.size() && hasLevel(upper + 2);
            const int lowerRuns = lowerFollows ? runs.at(upper + 1) : 0;
            lower->clear();
            if (lowerFollows && runs.at(upper + 1) == lowerRuns) {
                follow(upper + 1);
            }
            if (text.isEmpty() && step.emptyText != CascadeStep::EmptyText::Refills) {
                if (step.emptyText == CascadeStep::EmptyText::Disables) {
                    lower->setEnabled(false);
                }
                keep(lower, kept);
                if (step.widensPopup) {
                    widenPopup(lower);
                }
                return;
            }
            QStringList upperTexts;
            bool allItems = true;
            for (int i = 0; i <= upper; ++i) {
                upperTexts << levels.at(i)->currentText();
                allItems = allItems && isItemOf(levels.at(i), upperTexts.last());
            }
            const QStringList items = step.items(upperTexts);
            lower->addItems(items);
            bool enabled = false;
            switch (step.enabledWhen) {
            case CascadeStep::EnabledWhen::UpperTextsAreItems:
                enabled = !text.isEmpty() && allItems;
                break;
            case CascadeStep::EnabledWhen::UpperTextIsItemOfEnabledLevel:
                enabled = isItemOf(above, text) && above->isEnabled();
                break;
            case CascadeStep::EnabledWhen::UpperTextIsItem:
                enabled = isItemOf(above, text);
                break;
            case CascadeStep::EnabledWhen::UpperTextNotEmpty:
                enabled = !text.isEmpty();
                break;
            }
            if (step.disabledWithoutEntries && !hasEntries(items)) {
                enabled = false;
            }
            lower->setEnabled(enabled);
            if (step.editableFollowsEnabled) {
                setEditableKeepingCompleter(lower, enabled);
            }
            keep(lower, kept);
            if (step.widensPopup) {
                widenPopup(lower);
            }
        }

        // The text the level showed before its list was replaced.
        static void keep(KEPAutoMatchComboBox *level, const QString &text)
        {
            if (level->currentText() != text) {
                level->setCurrentText(text);
            }
        }

        // The user chose another upper text: every level below it is
        // emptied, top down, so that each refills from the emptied one.
        void empty(int upper)
        {
            for (int level = upper + 1; hasLevel(level); ++level) {
                levels.at(level)->setCurrentText(QString());
            }
            const CascadeStep &step = steps.at(upper);
            if (step.afterChoice && hasLevel(upper + 1)) {
                step.afterChoice(levels.at(upper + 1), levels.at(upper)->currentText());
            }
        }
    };

    auto cascade = std::make_shared<Cascade>();
    cascade->levels = levels;
    cascade->steps = steps;
    cascade->runs.fill(0, steps.size());
    for (int upper = 0; upper < steps.size(); ++upper) {
        KEPAutoMatchComboBox *upperLevel = levels.at(upper);
        if (upperLevel == nullptr) {
            continue;
        }
        QObject::connect(upperLevel, &QComboBox::currentTextChanged, upperLevel,
                         [cascade, upper]() { cascade->follow(upper); });
        if (steps.at(upper).enabledWhen ==
            CascadeStep::EnabledWhen::UpperTextIsItemOfEnabledLevel) {
            new CascadeEnabledFollower(upperLevel, [cascade, upper]() { cascade->follow(upper); });
        }
        new KEPComboCommitWatcher(upperLevel, [cascade, upper](const QString &, const QString &) {
            cascade->empty(upper);
        });
    }
}

// The three-level classifications: a getter over the two upper names.
QList<CascadeStep> classificationSteps(QStringList (KEPBaseData::*getter)(const QString &,
                                                                          const QString &) const)
{
    CascadeStep step;
    step.editableFollowsEnabled = true;
    step.items = [getter](const QStringList &upper) {
        return (baseData()->*getter)(upper.at(0), upper.value(1));
    };
    return {step, step};
}

QList<CascadeStep> titleSteps(QStringList (KEPBaseData::*getter)(const QString &) const)
{
    CascadeStep step;
    step.emptyText = CascadeStep::EmptyText::KeepsItsState;
    step.enabledWhen = CascadeStep::EnabledWhen::UpperTextIsItem;
    step.editableFollowsEnabled = true;
    step.items = [getter](const QStringList &upper) { return (baseData()->*getter)(upper.at(0)); };
    // The title table pairs the series "无" with the title "无".
    step.afterChoice = [](KEPAutoMatchComboBox *title, const QString &series) {
        if (series == noTitle) {
            title->setCurrentText(noTitle);
        }
    };
    return {step};
}

} // namespace

KEPBindProviceCityArea::KEPBindProviceCityArea(KEPProviceComboBox *province, KEPCityComboBox *city,
                                               KEPAreaComboBox *area)
    : QObject(province)
{
    if (city != nullptr) {
        city->setEnabled(!province->currentText().isEmpty());
        if (area != nullptr) {
            area->setEnabled(!city->currentText().isEmpty());
        }
    }

    CascadeStep cities;
    cities.emptyText = CascadeStep::EmptyText::Disables;
    cities.enabledWhen = CascadeStep::EnabledWhen::UpperTextIsItemOfEnabledLevel;
    cities.widensPopup = true;
    cities.items = [](const QStringList &upper) {
        QStringList list = baseData()->getCity(upper.at(0));
        // Only the municipality itself: its county-level entry comes last.
        if (upper.at(0) == chongqing && !list.isEmpty()) {
            list.removeLast();
        }
        return list;
    };
    CascadeStep areas;
    areas.enabledWhen = CascadeStep::EnabledWhen::UpperTextIsItemOfEnabledLevel;
    areas.disabledWithoutEntries = true;
    areas.widensPopup = true;
    areas.items = [](const QStringList &upper) {
        return baseData()->getArea(upper.at(0), upper.at(1));
    };
    bindCascade({province, city, area}, {cities, areas});

    province->addItems(baseData()->getProvince());
}

KEPBindProviceCityArea::~KEPBindProviceCityArea() = default;

KEPBindNationalIndustryClassify::KEPBindNationalIndustryClassify(
    KEPNationalIndustryClassify1ComboBox *level1, KEPNationalIndustryClassify2ComboBox *level2,
    KEPNationalIndustryClassify3ComboBox *level3)
    : QObject(level1)
{
    bindCascade({level1, level2, level3},
                classificationSteps(&KEPBaseData::getIndustryClassification));
    level1->addItems(baseData()->getIndustryClassification(QString(), QString()));
}

KEPBindNationalIndustryClassify::~KEPBindNationalIndustryClassify() = default;

KEPBindTechnicalFieldsClassify::KEPBindTechnicalFieldsClassify(
    KEPTechnicalFieldsClassify1ComboBox *level1, KEPTechnicalFieldsClassify2ComboBox *level2,
    KEPTechnicalFieldsClassify3ComboBox *level3)
    : QObject(level1)
{
    bindCascade({level1, level2, level3}, classificationSteps(&KEPBaseData::getTechFields));
    level1->addItems(baseData()->getTechFields(QString(), QString()));
}

KEPBindTechnicalFieldsClassify::~KEPBindTechnicalFieldsClassify() = default;

KEPBindAdvTechMasteredClassify::KEPBindAdvTechMasteredClassify(KEPAdvTechMastered1ComboBox *level1,
                                                               KEPAdvTechMastered2ComboBox *level2)
    : QObject(level1)
{
    CascadeStep processes;
    processes.enabledWhen = CascadeStep::EnabledWhen::UpperTextNotEmpty;
    processes.widensPopup = true;
    processes.items = [](const QStringList &upper) {
        return baseData()->getAdvTechMasteredClassification(upper.at(0));
    };
    bindCascade({level1, level2}, {processes});
    level1->addItems(baseData()->getAdvTechMasteredClassification(QString()));
}

KEPBindAdvTechMasteredClassify::~KEPBindAdvTechMasteredClassify() = default;

KEPBindTechDuties::KEPBindTechDuties(KEPTechDuties1ComboBox *series, KEPTechDuties2ComboBox *title)
    : QObject(series)
{
    bindCascade({series, title}, titleSteps(&KEPBaseData::getTechDuties));
    series->addItems(baseData()->getTechDuties(QString()));
}

KEPBindTechDuties::~KEPBindTechDuties() = default;

KEPBindTechDutiesPart::KEPBindTechDutiesPart(KEPTechDuties1ComboBox *series,
                                             KEPTechDuties2ComboBox *title)
    : QObject(series)
{
    bindCascade({series, title}, titleSteps(&KEPBaseData::getTechDutiesPart));
    series->addItems(baseData()->getTechDutiesPart(QString()));
}

KEPBindTechDutiesPart::~KEPBindTechDutiesPart() = default;

KEPBindCountryUniversity::KEPBindCountryUniversity(QComboBox *country, QComboBox *university)
    : QObject(country)
{
    connect(country, &QComboBox::currentTextChanged, country, [university](const QString &text) {
        const QString kept = university->currentText();
        university->clear();
        university->insertItems(university->count(), baseData()->getUniversitys(text));
        university->setEnabled(!text.isEmpty());
        if (university->currentText() != kept) {
            university->setCurrentText(kept);
        }
    });
    new KEPComboCommitWatcher(country, [university](const QString &, const QString &) {
        university->setCurrentText(QString());
    });
}

KEPBindCountryUniversity::~KEPBindCountryUniversity() = default;

KEPBindCountryUniversityChineseEnglishName::KEPBindCountryUniversityChineseEnglishName(
    QComboBox *country, QComboBox *university, QLineEdit *otherUniversityName,
    QLineEdit *englishName)
    : QObject(university)
{
    new KEPBindCountryUniversity(country, university);
    new KEPBindComboBoxKeyWidgetDisable(country, QStringList{QString()}, university);
    new KEPComboBoxKeyVisibleBinder(university, otherUniversity, otherUniversityName);
    // The English name is typed only where the base data knows none and the
    // country is not China; the user's choice of a university brings the
    // name the base data knows.
    connect(university, &QComboBox::currentTextChanged, university,
            [country, englishName](const QString &text) {
                const QString known = baseData()->getUniversityEnglishName(text);
                englishName->setEnabled(!text.isEmpty() && known.isEmpty() &&
                                        !country->currentText().startsWith(china));
            });
    new KEPComboCommitWatcher(university, [englishName](const QString &, const QString &text) {
        englishName->setText(baseData()->getUniversityEnglishName(text));
    });
    new KEPComboCommitWatcher(
        country, [englishName](const QString &, const QString &) { englishName->clear(); });
}

KEPBindCountryUniversityChineseEnglishName::~KEPBindCountryUniversityChineseEnglishName() = default;

KEPBindPhdCountryUniversityChineseName::KEPBindPhdCountryUniversityChineseName(
    QComboBox *country, QComboBox *university, QLineEdit *otherUniversityName)
    : QObject(university)
{
    new KEPBindCountryUniversity(country, university);
    new KEPBindComboBoxKeyWidgetDisable(country, QStringList{QString()}, university);
    new KEPBindComboBoxKeyVisibleSameHeight(university, otherUniversity, otherUniversityName);
}

KEPBindPhdCountryUniversityChineseName::~KEPBindPhdCountryUniversityChineseName() = default;

KEPBindUniversityEnglishName::KEPBindUniversityEnglishName(QComboBox *university,
                                                           QLineEdit *englishName)
    : QObject(university)
{
    new KEPComboCommitWatcher(university, [englishName](const QString &, const QString &text) {
        englishName->setText(baseData()->getUniversityEnglishName(text));
    });
}

KEPBindUniversityEnglishName::~KEPBindUniversityEnglishName() = default;
