#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Plans of the talent-support programme; bit values, shared by the whole
// system (registration record, window choice, check chains, templates).
enum EnumProjectPlan : int {
    ProjectPlanNone = 0,
    ProjectPlanQiMing = 0x1,
    ProjectPlanHaiWaiYinCai = 0x2,
    ProjectPlanTelt = 0x4,
    ProjectPlanIm = 0x8,
};

// Items (talent categories) of the plans; bit values. ProjectItemTelt is the
// union of ProjectItemAi and ProjectItemIc.
enum EnumProjectItem : int {
    ProjectItemNone = 0,
    ProjectItemChuangXin = 0x1,
    ProjectItemChuangYe = 0x2,
    ProjectItemQingNian = 0x4,
    ProjectItemChuangXinQiYeJia = 0x10,
    ProjectItemXianJinZhiZao = 0x20,
    ProjectItemXianJinJiChuGongYi = 0x40,
    ProjectItemBoShi = 0x100,
    ProjectItemBoShiHou = 0x200,
    ProjectItemIc = 0x1000,
    ProjectItemAi = 0x2000,
    ProjectItemTelt = 0x3000,
};

// Numbers of the option lists behind the combo boxes. 1 to 21 are groups of
// the dictionary file; 23 to 28 and 30 are built in; 29 is derived from 5.
enum EnOptionType : int {
    OptionYesOrNo = 1,
    OptionSex = 2,
    OptionIdType = 3,
    OptionUnitType = 4,
    OptionNationality = 5,
    OptionAreasDevelopment = 6,
    OptionDegree = 7,
    OptionEducation = 8,
    OptionTechnologyStage = 9,
    OptionAwardType = 10,
    OptionProfessionalField = 11,
    OptionAchievementsType = 12,
    OptionAttachmentType = 13,
    OptionForeignUnitType = 14,
    OptionResearchType = 15,
    OptionCoreTech = 16,
    OptionAwardInfo = 17,
    OptionRdOrgLevel = 18,
    OptionAnoDeclared = 19,
    OptionEnterpriseInStage = 20,
    OptionFounder = 21,
    OptionNation = 23,
    OptionTalentPlanName = 24,
    OptionEntNature = 25,
    OptionResearchCategory = 26,
    OptionPosition = 27,
    OptionPositionOrNotWorking = 28,
    OptionForeignNationality = 29,
    OptionEducationLevel = 30,
};

// The reference data of the declaration forms: plan and item tables, option
// lists and the long cascading lists. Every list handed out is a new copy;
// the lists for combo boxes begin with one empty entry, so that a box filled
// with one starts with nothing chosen. Lookups never fail loudly: a miss gives
// 0, the empty text or the empty entry alone.
class KEPBaseData
{
public:
    static KEPBaseData *getData();

    KEPBaseData &operator=(const KEPBaseData &) { return *this; }
    KEPBaseData &operator=(KEPBaseData &&) { return *this; }

    // Plan and item tables: names compared as whole texts, exactly.
    EnumProjectItem getProjectItemId(const QString &name) const;
    QString getProjectItemName(EnumProjectItem item) const;
    EnumProjectPlan getProjectItemPlan(EnumProjectItem item) const;
    EnumProjectPlan getProjectPlanId(const QString &name) const;
    QString getProjectPlanName(EnumProjectPlan plan) const;
    // The same lookups by a code as a file stores it (64 bits): a code that
    // no plan or item has, beyond the enumerations' range too, names none,
    // where a cast to the enumeration would cut it to another plan's.
    QString getProjectItemName(qint64 code) const;
    EnumProjectPlan getProjectItemPlan(qint64 code) const;
    QString getProjectPlanName(qint64 code) const;
    // Names of the items of every plan that shares a bit with the argument.
    QStringList getProjectPlanItemNames(EnumProjectPlan plan) const;
    // The names the registration dialogs offer; these accept "科技创业领军人才"
    // as a plan name and know no item names of the AI and IC items.
    static EnumProjectItem projectItemNameToEnum(QString name);
    static EnumProjectPlan projectPlanNameToEnum(QString name);
    // Plans (empty key) or items of a registration group; no empty entry.
    QStringList getDeclarationType(QString key) const;

    // Option lists.
    QStringList getOptions(EnOptionType type) const;
    QStringList getNationsList() const;
    QStringList getPlanNames() const;

    // Cascading lists; keys are the names chosen above, top first.
    QStringList getProvince() const;
    QStringList getCity(const QString &province) const;
    QStringList getArea(const QString &province, const QString &city) const;
    QStringList getIndustryClassification(const QString &section, const QString &division) const;
    QStringList getTechFields(const QString &first, const QString &second) const;
    QStringList getAdvTechMasteredClassification(const QString &domain) const;
    QStringList getTechDuties(const QString &series) const;
    QStringList getTechDutiesPart(const QString &series) const;
    QStringList getUniversitys(const QString &country) const;
    QString getUniversityEnglishName(const QString &name) const;
    QStringList getYangQi() const;
    QByteArray getDefaultUserPicture() const;

private:
    KEPBaseData() = default;
    KEPBaseData(const KEPBaseData &) = default;
};
