#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

// The nationality presets the identity-document type, and the type limits
// the length of the document number. Nothing runs at construction; a
// disabled nationality box (the read-only view) presets nothing.
class KEPBindNationalityAndIdType : public QObject
{
public:
    KEPBindNationalityAndIdType(QComboBox *nationality, QComboBox *idType, QLineEdit *idNumber);
    ~KEPBindNationalityAndIdType() override;

    // The document type a nationality presets, and the number length a type
    // allows.
    static QString idTypeForNationality(const QString &nationality);
    static int maxIdNumberLength(const QString &idType);
};

// The fields that apply only to Chinese nationals (ethnic group) or only to
// foreign nationals (Chinese descent, Chinese name) follow the nationality.
// The last three widgets may be null.
class KEPNationKeyFiledBind : public QObject
{
    Q_OBJECT

public:
    KEPNationKeyFiledBind(QComboBox *nationality, QComboBox *nation, QComboBox *ethniChinese,
                          QLineEdit *chineseName);

private slots:
    void onNationalChanged();

private:
    QComboBox *m_nationality;
    QComboBox *m_nation;
    QComboBox *m_ethniChinese;
    QLineEdit *m_chineseName;
};
