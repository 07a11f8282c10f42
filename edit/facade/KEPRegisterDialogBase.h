#pragma once

#include "KEPDialogs.h"
#include "KEPEntityTransfer.h"
#include "KEPRegistrationRecords.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractButton;

// Says which required answer of a registration record is missing, one at a
// time in column order: a warning on the parent (none when it is null) with
// the column's caption after the prefix. True when nothing is missing. A code
// column counts as missing while it is 0.
template <class T> bool checkRequiredFields(QWidget *parent, const QString &prefix, const T &record)
{
    for (const QString &column : record.fieldsToCheck()) {
        if (!record.isFieldEmpty(column)) {
            continue;
        }
        if (parent != nullptr) {
            const QString lead = prefix.isEmpty() ? QString() : prefix + QStringLiteral(" - ");
            KEPMessageBox::warning(parent, QStringLiteral("提示"),
                                   lead + T::columnCaption(column) + QStringLiteral(" 不能为空！"));
        }
        return false;
    }
    return true;
}

// What the registration dialogs share: the window frame (close button only,
// Escape swallowed, the application icon, a white fixed-size body), the
// save and cancel buttons, none of them pressed by Enter, and a save that
// closes the dialog only once the answers are complete.
class KEPRegisterDialogBase : public QDialog
{
    Q_OBJECT

public:
    // The recommending units of the provinces, headed by an empty entry.
    static QStringList provincialDepartments();

public slots:
    // Closes the dialog with acceptance when the answers pass their check;
    // otherwise it stays open with everything as it was.
    void onRegister();

protected:
    explicit KEPRegisterDialogBase(QWidget *parent);

    // Call once the form is set up. The selector names the dialog in the
    // first rule of its style sheet.
    void setUpRegisterDialog(QAbstractButton *saveButton, QAbstractButton *cancelButton,
                             const QString &backgroundSelector);

    // Reads and checks the answers; keeps them and returns true when they
    // are complete. A failed check has shown its message.
    virtual bool takeAnswers() = 0;
};

// The register information of a dialog whose widgets are named after its
// columns: the preset columns, then the widgets, the province copied from the
// recommending unit when empty, checked on the dialog. Null when incomplete.
std::shared_ptr<Declarer_RegisterInformation>
registerInformationFromForm(QDialog *dialog, Declarer_RegisterInformation preset);
