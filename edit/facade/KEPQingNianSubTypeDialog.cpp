/*
 * Turns a press on one of three radio buttons into an item code and keeps it until the caller asks
 * for it. The confirm button only accepts the dialog, so the answer is the code of the last button
 * pressed. It is 0 when none was pressed before confirming.
 */
#include "KEPQingNianSubTypeDialog.h"

#include "ui_KEPQingNianSubTypeDialog.h"

#include "KEPBaseData.h"
#include "KEPUISheetBinder.h"
#include "KEPWindowUtils.h"

#include <QHash>
#include <QKeyEvent>

KEPQingNianSubTypeDialog::KEPQingNianSubTypeDialog()
    : QDialog(nullptr), m_ui(std::make_unique<Ui::KEPQingNianSubTypeDialogClass>())
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("填报须知"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(m_ui->buttonGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonPressed), this,
            &KEPQingNianSubTypeDialog::onButtonPressed);
    connect(m_ui->sureButton, &QAbstractButton::clicked, this, &QDialog::accept);
    // Enter on the focused button would confirm without a click.
    KEPWindowUtils::removeDefaultButtons(this);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
}

KEPQingNianSubTypeDialog::~KEPQingNianSubTypeDialog() = default;

void KEPQingNianSubTypeDialog::onButtonPressed(QAbstractButton *button)
{
    // Keyed by this dialog's own buttons, so the table is built per call and is not static.
    const QHash<const QAbstractButton *, int> subTypes{
        {m_ui->radioQingNianButton, ProjectItemNone},
        {m_ui->radioBoShiHouButton, ProjectItemBoShiHou},
        {m_ui->radioBoShiButton, ProjectItemBoShi},
    };
    // A button missing from the table leaves the earlier code in place.
    const auto found = subTypes.constFind(button);
    if (found != subTypes.cend()) {
        m_nSubType = found.value();
    }
}

void KEPQingNianSubTypeDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would close a dialog that has no title bar to reopen it from.
    event->ignore();
}
