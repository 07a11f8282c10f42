#pragma once

#include "KEPSaveCheck.h"

#include <QStringList>
#include <QWidget>

class KEPAdvTechMastered1ComboBox;
class KEPAdvTechMastered2ComboBox;
class KEPCityComboBox;
class KEPProviceComboBox;
class KEPTechDuties1ComboBox;
class KEPTechDuties2ComboBox;
class KEPTechnicalFieldsClassify1ComboBox;
class KEPTechnicalFieldsClassify2ComboBox;
class KEPTechnicalFieldsClassify3ComboBox;
class QAbstractButton;
class QComboBox;
class QLineEdit;
struct Declarer_ImBasicInfo;
struct KEP_Table_Registration;

// The widgets of a personal basic-information form that its page's rules
// work on. The advanced-craft pair and the skill level are given by the
// forms that have them, and are null elsewhere.
struct ImBasicInfoFields
{
    QLineEdit *idName = nullptr;
    QComboBox *nationalityArea = nullptr;
    QComboBox *nation = nullptr;
    KEPProviceComboBox *npProvince = nullptr;
    KEPCityComboBox *npCity = nullptr;
    QComboBox *politicalOutlook = nullptr;
    QComboBox *idType = nullptr;
    QLineEdit *idNumber = nullptr;
    QWidget *ZhengJianZhao = nullptr;
    KEPTechDuties1ComboBox *techDuties1 = nullptr;
    KEPTechDuties2ComboBox *techDuties2 = nullptr;
    KEPTechnicalFieldsClassify1ComboBox *technicalFieldsClassify1 = nullptr;
    KEPTechnicalFieldsClassify2ComboBox *technicalFieldsClassify2 = nullptr;
    KEPTechnicalFieldsClassify3ComboBox *technicalFieldsClassify3 = nullptr;
    KEPAdvTechMastered1ComboBox *advTechMastered1 = nullptr;
    KEPAdvTechMastered2ComboBox *advTechMastered2 = nullptr;
    QComboBox *hiEduLevel = nullptr;
    QComboBox *vocSkillLevel = nullptr;
    QComboBox *coreTechnology = nullptr;
    QComboBox *specialDeclaration = nullptr;
    QComboBox *specialDetail = nullptr;
    QAbstractButton *saveButton = nullptr;
};

// The widgets every item's form has, taken from its generated form by name.
template <class Form> ImBasicInfoFields commonBasicInfoFields(Form *ui)
{
    ImBasicInfoFields fields;
    fields.idName = ui->idName;
    fields.nationalityArea = ui->nationalityArea;
    fields.nation = ui->nation;
    fields.npProvince = ui->npProvince;
    fields.npCity = ui->npCity;
    fields.politicalOutlook = ui->politicalOutlook;
    fields.idType = ui->idType;
    fields.idNumber = ui->idNumber;
    fields.ZhengJianZhao = ui->ZhengJianZhao;
    fields.techDuties1 = ui->techDuties1;
    fields.techDuties2 = ui->techDuties2;
    fields.technicalFieldsClassify1 = ui->technicalFieldsClassify1;
    fields.technicalFieldsClassify2 = ui->technicalFieldsClassify2;
    fields.technicalFieldsClassify3 = ui->technicalFieldsClassify3;
    fields.hiEduLevel = ui->hiEduLevel;
    fields.coreTechnology = ui->coreTechnology;
    fields.specialDeclaration = ui->specialDeclaration;
    fields.specialDetail = ui->specialDetail;
    fields.saveButton = ui->saveButton;
    return fields;
}

// The lists in which the personal pages of the plan's items differ.
struct ImBasicInfoLists
{
    // Which table the professional titles come from.
    enum class Titles { Reduced, Full };

    QStringList hiEduLevel;
    // The exceptions offered, after the empty entry, when the enterprise is
    // privately owned ("民营" in its nature) and when it is not.
    QStringList privateSpecialDetail;
    QStringList specialDetail;
    // Empty where the form has no skill level.
    QStringList vocSkillLevel;
    Titles titles = Titles::Reduced;
};

// The personal basic-information page of the manufacturing plan, on the
// one Declarer_ImBasicInfo row that the item's other pages share. A page
// class builds its own form and hands its widgets to setUpPage; the rules
// tying the fields together live here, once for every item.
class ImBasicInfoPageBase : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    ~ImBasicInfoPageBase() override;

    // The registration columns of the row, filled from the registration
    // row (the row that registration never filled has type_Id 0).
    static void fillRegistrationColumns(Declarer_ImBasicInfo *row,
                                        const KEP_Table_Registration &registration);
    // The exceptions a row may claim, by its enterprise's nature.
    static QStringList specialDetailItems(const QString &entNature, const ImBasicInfoLists &lists);

public slots:
    // The document type decides the number's shape.
    void on_idTypeCurrentTextChanged(const QString &text);

protected:
    explicit ImBasicInfoPageBase(QWidget *parent);

    // Fills the lists, binds the cascades and the stored row and sets the
    // fields' states; run once, right after the form is built.
    void setUpPage(const ImBasicInfoFields &fields, const ImBasicInfoLists &lists);

    // Marks the number on focus-out.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keeps the photo within the height of the five rows beside it.
    void resizeEvent(QResizeEvent *event) override;

    // The first save of a row that registration never filled writes the
    // registration columns; a page whose registration or row could not be
    // read for its lists reads them first. False (it has said why) when
    // either cannot be read: nothing is saved.
    bool checkBeforeSave() override;

private:
    // The registration and the row, for the exceptions offered and the
    // name shown; false, after saying why, when either cannot be read.
    bool readShownRows(KEP_Table_Registration *registration, Declarer_ImBasicInfo *row);
    // Builds the exceptions' list for the row, keeping the exception shown.
    void offerSpecialDetails(const Declarer_ImBasicInfo &row);
    void showRegisteredName(const KEP_Table_Registration &registration);
    // Reads what the page could not read when it was built; true once read.
    bool catchUpShownRows();

    ImBasicInfoFields m_fields;
    ImBasicInfoLists m_lists;
    bool m_shownRowsRead = false;
};
