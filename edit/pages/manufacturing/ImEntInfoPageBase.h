#pragma once

#include "KEPSaveCheck.h"

#include <QStringList>
#include <QWidget>

class QResizeEvent;
class YYComboBox;
struct Declarer_ImBasicInfo;

// Where the enterprise-information pages of the plan's items differ beyond
// their forms.
struct ImEntInfoPageRules
{
    // The management and international certificate rows are offered on
    // item 16 only; false offers them on every item.
    bool certificatesOnItem16Only = true;
    // The most characters of each main business; 0 keeps the field's own.
    int mainBusinessLimit = 0;
    // The description's minimum height; 0 keeps the form's.
    int baseResumeMinimumHeight = 0;
    // The enterprise type taken over from the basic information is set
    // without running the type slot.
    bool quietNatureDefault = false;
};

// The enterprise information of the manufacturing plan, on the one
// Declarer_ImEntInfo row of a declaration. Items 16, 32 and 64 each have a
// form of their own with the same object names wherever they share an
// input; a page class builds its form and calls setUpPage, and the rules
// tying the fields together live here, once for every item. The page rules
// look at the registered item, so a page shows the rows that item calls for
// whichever form it is.
class ImEntInfoPageBase : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    ~ImEntInfoPageBase() override;

    // The entries of the boxes the page fills, in order.
    static const QStringList &recognitionItems();
    static const QStringList &certificateItems();
    static const QStringList &identityItems();
    static const QStringList &registrationTypeItems();

    // The enterprise name and type that are only shown (taken over from the
    // basic information while the stored ones are empty) go into their
    // empty fields, so that every save stores them: the declaration check
    // shows the stored row, which blanks them again. False, after saying
    // why, when the basic information cannot be read: nothing is saved.
    bool checkBeforeSave() override;

private slots:
    // A privately owned enterprise of item 16 tells its owner's share.
    void on_entNature_currentTextChanged(const QString &text);

protected:
    explicit ImEntInfoPageBase(QWidget *parent);

    // Fills the lists, binds the cascades and the stored row and sets the
    // rows the registered item and the enterprise type call for; run once,
    // right after the form is built.
    void setUpPage(const ImEntInfoPageRules &rules);

private:
    template <class W> W *field(const char *name) const;
    // Shows the basic information's name and type in their empty fields.
    void showDefaults(const Declarer_ImBasicInfo &basic, bool quietNature);
    // The same from the stored basic information; false, after saying why,
    // when it cannot be read, and the fields keep what they show.
    bool showBasicDefaults(bool quietNature);
    void setIdentityRowsFor(const QString &nature);
    // Shows the free-text companion while the choice holds "其他".
    void followChoice(YYComboBox *choice, const char *companion);
    void showWidgets(const QStringList &names, bool visible);

    ImEntInfoPageRules m_rules;
};
