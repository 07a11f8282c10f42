#pragma once

#include <QObject>

class KEPAdvTechMastered1ComboBox;
class KEPAdvTechMastered2ComboBox;
class KEPAreaComboBox;
class KEPCityComboBox;
class KEPNationalIndustryClassify1ComboBox;
class KEPNationalIndustryClassify2ComboBox;
class KEPNationalIndustryClassify3ComboBox;
class KEPProviceComboBox;
class KEPTechDuties1ComboBox;
class KEPTechDuties2ComboBox;
class KEPTechnicalFieldsClassify1ComboBox;
class KEPTechnicalFieldsClassify2ComboBox;
class KEPTechnicalFieldsClassify3ComboBox;
class QComboBox;
class QLineEdit;

// Cascades of reference-data combo boxes. Each binder fills the top level
// once; from then on every change of an upper level's text refills the
// next one from the base data, enabling it only when the upper text is a
// real item, and keeps the text each lower level shows, so that a row is
// shown as stored in whatever order its columns are written. The user's
// commit of a different upper text empties the levels below it. Each
// binder is a child of one of its combo boxes.

// Province, city, district; city and district may be null. A city without
// districts in the base data leaves the district empty and disabled, so that
// it is not demanded.
class KEPBindProviceCityArea : public QObject
{
public:
    KEPBindProviceCityArea(KEPProviceComboBox *province, KEPCityComboBox *city,
                           KEPAreaComboBox *area);
    ~KEPBindProviceCityArea() override;
};

class KEPBindNationalIndustryClassify : public QObject
{
public:
    KEPBindNationalIndustryClassify(KEPNationalIndustryClassify1ComboBox *level1,
                                    KEPNationalIndustryClassify2ComboBox *level2,
                                    KEPNationalIndustryClassify3ComboBox *level3);
    ~KEPBindNationalIndustryClassify() override;
};

class KEPBindTechnicalFieldsClassify : public QObject
{
public:
    KEPBindTechnicalFieldsClassify(KEPTechnicalFieldsClassify1ComboBox *level1,
                                   KEPTechnicalFieldsClassify2ComboBox *level2,
                                   KEPTechnicalFieldsClassify3ComboBox *level3);
    ~KEPBindTechnicalFieldsClassify() override;
};

class KEPBindAdvTechMasteredClassify : public QObject
{
public:
    KEPBindAdvTechMasteredClassify(KEPAdvTechMastered1ComboBox *level1,
                                   KEPAdvTechMastered2ComboBox *level2);
    ~KEPBindAdvTechMasteredClassify() override;
};

// Title series and title over the full title table.
class KEPBindTechDuties : public QObject
{
public:
    KEPBindTechDuties(KEPTechDuties1ComboBox *series, KEPTechDuties2ComboBox *title);
    ~KEPBindTechDuties() override;
};

// Title series and title over the reduced title table.
class KEPBindTechDutiesPart : public QObject
{
public:
    KEPBindTechDutiesPart(KEPTechDuties1ComboBox *series, KEPTechDuties2ComboBox *title);
    ~KEPBindTechDutiesPart() override;
};

// The universities of the chosen country; the page fills the countries. The
// user's choice of another country empties the university.
class KEPBindCountryUniversity : public QObject
{
public:
    KEPBindCountryUniversity(QComboBox *country, QComboBox *university);
    ~KEPBindCountryUniversity() override;
};

// The education dialogs' country and university: the university needs a
// country, "其他" asks for the university's name, and the user's choice of a
// university brings the English name the base data knows; it is typed only
// where the base data knows none and the country is not China.
class KEPBindCountryUniversityChineseEnglishName : public QObject
{
public:
    KEPBindCountryUniversityChineseEnglishName(QComboBox *country, QComboBox *university,
                                               QLineEdit *otherUniversityName,
                                               QLineEdit *englishName);
    ~KEPBindCountryUniversityChineseEnglishName() override;
};

// The doctoral country and university, without the English name.
class KEPBindPhdCountryUniversityChineseName : public QObject
{
public:
    KEPBindPhdCountryUniversityChineseName(QComboBox *country, QComboBox *university,
                                           QLineEdit *otherUniversityName);
    ~KEPBindPhdCountryUniversityChineseName() override;
};

// The English name that the base data knows for the university the user
// chooses.
class KEPBindUniversityEnglishName : public QObject
{
public:
    KEPBindUniversityEnglishName(QComboBox *university, QLineEdit *englishName);
    ~KEPBindUniversityEnglishName() override;
};
