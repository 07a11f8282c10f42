/*
 * Fills one label with the version text and lets another answer an activated link with a message
 * box built from the label's own text.
 */
#include "KEPLabels.h"

#include "KEPConfig.h"
#include "KEPDialogs.h"

#include <QRegularExpression>

KEPAppVersionLabel::KEPAppVersionLabel(QWidget *parent) : QLabel(parent)
{
    setText(QStringLiteral("Version:") + KEPConfig::getVersion());
}

KEPLinkHelperMessageBoxLabel::KEPLinkHelperMessageBoxLabel(QWidget *parent) : QLabel(parent)
{
    connect(this, &QLabel::linkActivated, this, &KEPLinkHelperMessageBoxLabel::onHelperMessageBox);
}

void KEPLinkHelperMessageBoxLabel::onHelperMessageBox(const QString &link)
{
    Q_UNUSED(link)
    static const QRegularExpression anchor(QStringLiteral("<a.*?value=\"(.*?)\".*?>(.*?)</a>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Group 1 is the value attribute and group 2 the anchor's text; a text without such an anchor
    // leaves both empty.
    const QRegularExpressionMatch match = anchor.match(text());
    KEPMessageBox::information(parentWidget(), match.captured(2), match.captured(1));
}
