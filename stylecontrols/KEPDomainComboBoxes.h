#pragma once

#include "KEPComboBoxes.h"

#include <type_traits>

// A combo box that holds its domain's item list from construction on: after
// the existing items on the plain bases, through addItems (which also sets up
// the completer) on the auto-match bases.
template <typename Base> class KEPDomainComboBox : public Base
{
protected:
    KEPDomainComboBox(QWidget *parent, const QStringList &items) : Base(parent)
    {
        if constexpr (std::is_base_of_v<KEPAutoMatchComboBox, Base>) {
            this->addItems(items);
        } else {
            this->insertItems(this->count(), items);
        }
    }
};

// Fixed lists.

class KEP1SpecialDetailComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEP1SpecialDetailComboBox(QWidget *parent = nullptr);
};

class KEP2SpecialDetailComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEP2SpecialDetailComboBox(QWidget *parent = nullptr);
};

class KEP3SpecialDetailComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEP3SpecialDetailComboBox(QWidget *parent = nullptr);
};

// The one exception this form knows; there is nothing to leave unchosen.
class KEP4SpecialDetailComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEP4SpecialDetailComboBox(QWidget *parent = nullptr);
};

class KEPGuoNeiZhiWuComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPGuoNeiZhiWuComboBox(QWidget *parent = nullptr);
};

class KEPPartTimeComboBox : public KEPDomainComboBox<KEPExistItemComboBox>
{
    Q_OBJECT

public:
    explicit KEPPartTimeComboBox(QWidget *parent = nullptr);
};

// Option lists of the base data.

class KEPPreviousEmployerTypeComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPPreviousEmployerTypeComboBox(QWidget *parent = nullptr);
};

class KEPQiMingChuangXinPreviousEmployerTypeComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPQiMingChuangXinPreviousEmployerTypeComboBox(QWidget *parent = nullptr);
};

class KEPQiMingQingNianPreviousEmployerTypeComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPQiMingQingNianPreviousEmployerTypeComboBox(QWidget *parent = nullptr);
};

// The foreign employer types and "未工作" for a founder who has not worked.
class KEPQiMingChuangYePreviousEmployerTypeComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPQiMingChuangYePreviousEmployerTypeComboBox(QWidget *parent = nullptr);
};

class KEPQuNianShenQingJiHuaComboBox : public KEPDomainComboBox<KEPBaseComboBox>
{
    Q_OBJECT

public:
    explicit KEPQuNianShenQingJiHuaComboBox(QWidget *parent = nullptr);
};

// The nationalities without the first "中国".
class KEPNoChinaCountryComboBox : public KEPDomainComboBox<KEPAutoMatchComboBox>
{
    Q_OBJECT

public:
    explicit KEPNoChinaCountryComboBox(QWidget *parent = nullptr);
};

// The provinces, with "暂无明确意向" right after the empty entry.
class KEPAdjustProviceComboBox : public KEPDomainComboBox<KEPAutoMatchAdjustWithComboBox>
{
    Q_OBJECT

public:
    explicit KEPAdjustProviceComboBox(QWidget *parent = nullptr);
};

// The levels of the cascades: empty until their binder fills them. The
// region and industry boxes size themselves: as wide as their entries where
// there is room; where a page is short of it, a province or city box stays
// wide enough for the longest name of its kind, to the pixel, and a district
// or industry box for its chosen entry (with a few entries, for each of
// them: KEPBaseComboBox) and no less than a few characters; their lists open
// as wide as their entries in the box's font.

class KEPProviceComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPProviceComboBox(QWidget *parent = nullptr);
};

class KEPCityComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPCityComboBox(QWidget *parent = nullptr);
};

class KEPAreaComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPAreaComboBox(QWidget *parent = nullptr);
};

class KEPNationalIndustryClassify1ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPNationalIndustryClassify1ComboBox(QWidget *parent = nullptr);
};

class KEPNationalIndustryClassify2ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPNationalIndustryClassify2ComboBox(QWidget *parent = nullptr);
};

class KEPNationalIndustryClassify3ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPNationalIndustryClassify3ComboBox(QWidget *parent = nullptr);
};

// The first level of a technical field, named "industry-field": the box
// shows at least the longest industry whole, and with wholePaths set, where
// its form has the room, the longest whole name.
class KEPTechnicalFieldsClassify1ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool wholePaths READ wholePaths WRITE setWholePaths)

public:
    explicit KEPTechnicalFieldsClassify1ComboBox(QWidget *parent = nullptr);

    bool wholePaths() const { return m_wholePaths; }
    void setWholePaths(bool whole);

private:
    bool m_wholePaths = false;
    // What keeps the box's least width at the names it shows whole.
    QObject *m_wholeNames = nullptr;
};

class KEPTechnicalFieldsClassify2ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPTechnicalFieldsClassify2ComboBox(QWidget *parent = nullptr);
};

class KEPTechnicalFieldsClassify3ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPTechnicalFieldsClassify3ComboBox(QWidget *parent = nullptr);
};

class KEPTechDuties1ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPTechDuties1ComboBox(QWidget *parent = nullptr);
};

class KEPTechDuties2ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPTechDuties2ComboBox(QWidget *parent = nullptr);
};

class KEPAdvTechMastered1ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPAdvTechMastered1ComboBox(QWidget *parent = nullptr);
};

class KEPAdvTechMastered2ComboBox : public KEPAutoMatchAdjustWithComboBox
{
    Q_OBJECT

public:
    explicit KEPAdvTechMastered2ComboBox(QWidget *parent = nullptr);
};
