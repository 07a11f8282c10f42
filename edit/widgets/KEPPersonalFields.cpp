/*
 * Links the nationality box to the boxes that depend on it, supplies a fixed list of choices and
 * limits a photo's size. The nationality link is set up once and then works through two callbacks,
 * one switching boxes on or off and one emptying them, while the photo limit acts only when
 * called.
 */
#include "KEPPersonalFields.h"

#include "KEPUserCommit.h"

#include <QComboBox>

namespace KEPPersonalFields {

const QStringList &politicalOutlookItems()
{
    // A combo box that is not editable ignores setCurrentText without a matching entry, so one
    // filled from this list can be cleared only because the empty entry is there.
    static const QStringList items = {QString(),
                                      QStringLiteral("中共党员"),
                                      QStringLiteral("中共预备党员"),
                                      QStringLiteral("共青团员"),
                                      QStringLiteral("民革党员"),
                                      QStringLiteral("民盟盟员"),
                                      QStringLiteral("民建会员"),
                                      QStringLiteral("民进会员"),
                                      QStringLiteral("农工党党员"),
                                      QStringLiteral("致公党党员"),
                                      QStringLiteral("九三学社社员"),
                                      QStringLiteral("台盟盟员"),
                                      QStringLiteral("无党派人士"),
                                      QStringLiteral("群众")};
    return items;
}

void bindNationality(QComboBox *nationality, QComboBox *politicalOutlook, QComboBox *npProvince,
                     QComboBox *npCity)
{
    const auto chinese = [](const QString &text) { return text == QStringLiteral("中国"); };
    bindKeyRules(
        nationality,
        [=](const QString &text) {
            politicalOutlook->setEnabled(chinese(text));
            // The city follows its province.
            npProvince->setEnabled(chinese(text));
        },
        [=](const QString &text) {
            if (!chinese(text)) {
                politicalOutlook->setCurrentText(QString());
                npProvince->setCurrentText(QString());
                npCity->setCurrentText(QString());
            }
        });
}

void capPhotoHeight(QWidget *photo, int rowHeight)
{
    // With rows of 30 the limit is 170, so a photo 200 tall becomes 136 by 170, while one of 170
    // or less keeps its size. Later calls with taller rows do not enlarge it again.
    const int limit = 5 * rowHeight + 20;
    if (photo->height() > limit) {
        photo->setFixedHeight(limit);
        photo->setFixedWidth(static_cast<int>(limit * 0.8));
    }
}

} // namespace KEPPersonalFields
