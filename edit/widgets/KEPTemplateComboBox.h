#pragma once

#include "KEPBaseData.h"
#include "KEPComboBoxes.h"

// Option combo boxes: the template argument is the option list (an
// EnOptionType number), so the field's type in a designer form fixes its
// items and no page code fills it. Every list begins with the empty entry, so
// a new box stands on an empty value. The boxes keep their base's meta-object
// and field protocol.

template <int N> class KEPTemplateComboBox : public KEPExistItemComboBox
{
public:
    explicit KEPTemplateComboBox(QWidget *parent = nullptr) : KEPExistItemComboBox(parent)
    {
        addItems(KEPBaseData::getData()->getOptions(static_cast<EnOptionType>(N)));
    }
};

// Editable, with type-ahead search over the items.
template <int N> class KEPTemplateAutoMatchComboBox : public KEPAutoMatchComboBox
{
public:
    explicit KEPTemplateAutoMatchComboBox(QWidget *parent = nullptr) : KEPAutoMatchComboBox(parent)
    {
        addItems(KEPBaseData::getData()->getOptions(static_cast<EnOptionType>(N)));
    }
};

// The same, with a popup as wide as its widest item.
template <int N>
class KEPTemplateAutoMatchAdjustWithComboBox : public KEPAutoMatchAdjustWithComboBox
{
public:
    explicit KEPTemplateAutoMatchAdjustWithComboBox(QWidget *parent = nullptr)
        : KEPAutoMatchAdjustWithComboBox(parent)
    {
        addItems(KEPBaseData::getData()->getOptions(static_cast<EnOptionType>(N)));
    }
};

// Names for designer forms, one per option list in use.
using KEPOptionYesOrNoComboBox = KEPTemplateComboBox<OptionYesOrNo>;
using KEPOptionSexComboBox = KEPTemplateComboBox<OptionSex>;
using KEPOptionIdTypeComboBox = KEPTemplateComboBox<OptionIdType>;
using KEPOptionDegreeComboBox = KEPTemplateComboBox<OptionDegree>;
using KEPOptionEducationComboBox = KEPTemplateComboBox<OptionEducation>;
using KEPOptionResearchTypeComboBox = KEPTemplateComboBox<OptionResearchType>;
using KEPOptionAwardInfoComboBox = KEPTemplateComboBox<OptionAwardInfo>;
using KEPOptionEnterpriseInStageComboBox = KEPTemplateComboBox<OptionEnterpriseInStage>;
using KEPOptionFounderComboBox = KEPTemplateComboBox<OptionFounder>;
using KEPOptionNationComboBox = KEPTemplateComboBox<OptionNation>;
using KEPOptionEntNatureComboBox = KEPTemplateComboBox<OptionEntNature>;
using KEPOptionPositionComboBox = KEPTemplateComboBox<OptionPosition>;
using KEPOptionPositionOrNotWorkingComboBox = KEPTemplateComboBox<OptionPositionOrNotWorking>;
using KEPOptionNationalityComboBox = KEPTemplateAutoMatchComboBox<OptionNationality>;
using KEPOptionAreasDevelopmentComboBox =
    KEPTemplateAutoMatchAdjustWithComboBox<OptionAreasDevelopment>;
using KEPOptionTechnologyStageComboBox =
    KEPTemplateAutoMatchAdjustWithComboBox<OptionTechnologyStage>;
using KEPOptionProfessionalFieldComboBox =
    KEPTemplateAutoMatchAdjustWithComboBox<OptionProfessionalField>;
using KEPOptionCoreTechComboBox = KEPTemplateAutoMatchAdjustWithComboBox<OptionCoreTech>;
