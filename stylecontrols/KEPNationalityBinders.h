#pragma once

#include "KEPWatchedWidget.h"

#include <QObject>

class QComboBox;
class QLineEdit;

// The nationality the user chooses presets the identity-document type ("中国"
// fixes it, whoever set the nationality), and the type gives the document
// number its rule from the identity table (KEPIdNumberField): the
// input rule and tool tip, and the mark when the number is left or no longer
// fits. A number already entered is never cut. A disabled nationality box
// (the read-only view) presets nothing and changes no rule.
class KEPBindNationalityAndIdType : public QObject
{
public:
    KEPBindNationalityAndIdType(QComboBox *nationality, QComboBox *idType, QLineEdit *idNumber);
    ~KEPBindNationalityAndIdType() override;

    // The document type a nationality presets.
    static QString idTypeForNationality(const QString &nationality);

protected:
    // Marks the number on focus-out.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KEPWatchedWidget<QComboBox> m_idType;
    KEPWatchedWidget<QLineEdit> m_idNumber;
};

// The fields that apply only to Chinese nationals (ethnic group) or only to
// foreign nationals (Chinese descent, Chinese name) are enabled by the
// nationality, whoever set it; those that no longer apply are emptied only
// when the user commits a different nationality, so that a row filled in
// keeps them and typing a nationality letter by letter empties nothing. The
// last three widgets may be null.
//
// A nationality must be one of the box's items (or empty): a text typed
// outside the list is kept, but the box reports itself invalid to the
// declaration check and is marked when it is left or filled.
class KEPNationKeyFiledBind : public QObject
{
    Q_OBJECT

public:
    KEPNationKeyFiledBind(QComboBox *nationality, QComboBox *nation, QComboBox *ethniChinese,
                          QLineEdit *chineseName);

protected:
    // Marks an unlisted nationality on focus-out.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // What the nationality enables; runs on every change of its text.
    void onNationalChanged();

private:
    KEPWatchedWidget<QComboBox> m_nationality;
    KEPWatchedWidget<QComboBox> m_nation;
    KEPWatchedWidget<QComboBox> m_ethniChinese;
    KEPWatchedWidget<QLineEdit> m_chineseName;
};
