#include "KEPNoticesDialog.h"

#include "ui_KEPNoticesDialog.h"

#include "ImNoticesWidget.h"
#include "KEPBaseData.h"
#include "KEPResource.h"
#include "KEPUISheetBinder.h"
#include "QMCY_TianBaoXuZhi_Page.h"
#include "QMChuangXinRenCaiNoticesWidget.h"
#include "TeltNoticesWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kCountDownSeconds = 10;
const int kTickMilliseconds = 1000;

template <class Notices> QWidget *buildNotices()
{
    return new Notices(nullptr);
}

// The page sets whose notices are a fixed text of their own; every other
// item reads its notices file into the manufacturing notices widget.
const struct
{
    int code;
    QWidget *(*build)();
} kFixedNotices[] = {
    {ProjectItemTelt, buildNotices<TeltNoticesWidget>},
    {ProjectItemChuangXin, buildNotices<QMChuangXinRenCaiNoticesWidget>},
    {ProjectItemChuangYe, buildNotices<QMCY_TianBaoXuZhi_Page>},
};

QWidget *noticesWidgetFor(int code)
{
    for (const auto &fixed : kFixedNotices) {
        if (fixed.code == code) {
            return fixed.build();
        }
    }
    auto *notices = new ImNoticesWidget(nullptr);
    notices->setType(code);
    return notices;
}

} // namespace

KEPNoticesDialog::KEPNoticesDialog(int code)
    : QDialog(nullptr), m_ui(std::make_unique<Ui::KEPNoticesDialogClass>()),
      m_nCountDown(kCountDownSeconds)
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("填报须知"));
    // A title bar without close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    setMinimumSize(800, 600);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());

    auto *layout = new QVBoxLayout(m_ui->noticesWidgetGroupBox);
    layout->addWidget(noticesWidgetFor(code));

    connect(m_ui->checkBox, &QCheckBox::stateChanged, this, &QDialog::accept);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &KEPNoticesDialog::onTimeout);
    QMetaObject::invokeMethod(
        this, [this] { KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this); },
        Qt::QueuedConnection);
}

KEPNoticesDialog::~KEPNoticesDialog() = default;

void KEPNoticesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_nCountDown > 0) {
        m_pTimer->start(kTickMilliseconds);
    }
}

void KEPNoticesDialog::onTimeout()
{
    m_ui->checkBox->setText(QStringLiteral("确认已读(%1s)").arg(m_nCountDown));
    --m_nCountDown;
    if (m_nCountDown == 0) {
        m_pTimer->stop();
        m_ui->checkBox->setText(QStringLiteral("确认已读"));
        m_ui->checkBox->setEnabled(true);
    }
}

void KEPNoticesDialog::keyPressEvent(QKeyEvent *event)
{
    // Neither Escape nor Enter may close the notices before they are read.
    event->ignore();
}

void KEPNoticesDialog::closeEvent(QCloseEvent *event)
{
    // A window manager may draw a close button whatever the flags ask for,
    // and closing would open the editor without the confirmation. Ticking
    // the box ends the dialog without a close request.
    event->ignore();
}
