/*
 * Composes and writes a filled declaration file for one item. rows puts together the single
 * records, repeated list rows and a record of attachment names, and attachEverywhere completes
 * them by the table definitions. write stores them through ReportFixtures first and then opens the
 * same file with the main model to add the registration record, so the order of these two steps
 * matters.
 */
#include "BenchDeclaration.h"

#include "ImFuJianPage.h"
#include "KEPAttachmentSlots.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPRegistration.h"
#include "KEPStorageDefinition.h"

#include <QSet>
#include <QVariantHash>

#include <cstdio>

namespace BenchDeclaration {

namespace {

// A small document that begins as a PDF does.
QByteArray declarationPdfBytes()
{
    // The literal is static data that all the rows share, so many attachments cost no copies in
    // memory here.
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

// Every byte column the row leaves empty holds a PDF, as after a user has
// attached one to every field; a list row's attachment also its name where
// asked.
void attachEverywhere(ReportFixtures::Row *row, ListAttachments attachments)
{
    if (const KEPTableDef *def = tableDef(row->table)) {
        for (const KEPColumnDef &column : def->columns) {
            // The test is for the key, not the value: a column the row sets to an empty value
            // counts as given and is kept. A table without a definition is passed over entirely.
            if (column.kind == KEPColumnKind::Bytes && !row->values.contains(column.name)) {
                row->values.insert(column.name, declarationPdfBytes());
            }
            if (attachments == ListAttachments::Named &&
                column.name == QLatin1String("FuJianMingCheng") &&
                !row->values.contains(column.name)) {
                row->values.insert(column.name, QStringLiteral("证明材料.pdf"));
            }
        }
    }
}

} // namespace

// Compares the exact name; null when no table has it.
const KEPTableDef *tableDef(const QString &name)
{
    for (const KEPTableDef *def : declarationTables()) {
        if (def->tableName == name) {
            return def;
        }
    }
    return nullptr;
}

QVector<ReportFixtures::Row> rows(int item, int listRows, ListAttachments attachments,
                                  QStringList *listTables)
{
    using ReportFixtures::Lists;
    const QVector<ReportFixtures::Row> singles = ReportFixtures::manufacturing(item, Lists::Empty);
    QVector<ReportFixtures::Row> all = singles;
    QSet<QString> lists;
    // Relies on the filled set beginning with as many single records as the empty one. With 12
    // singles and 30 filled rows, mid(12) leaves the 18 list rows.
    for (const ReportFixtures::Row &row :
         ReportFixtures::manufacturing(item, Lists::Filled).mid(singles.size())) {
        // Only the first sample row of each list table is used, `listRows` times: 3 samples and a
        // count of 50 give 50 copies of the first. With a count of 0 the table is still named in
        // `listTables` but gets no row.
        if (!lists.contains(row.table)) {
            lists.insert(row.table);
            if (listTables != nullptr) {
                listTables->append(row.table);
            }
            all.insert(all.size(), listRows, row);
        }
    }
    QVariantHash slotNames;
    for (const KEPAttachmentSlot &slot : ImFuJianPage::slotTable()) {
        slotNames.insert(slot.nameColumn, slot.materialName + QStringLiteral(".pdf"));
    }
    // One row holds the names of all slots. It is appended before the loop below so that its byte
    // columns are filled too.
    all.append({KEP_Table_FuJian_Im::tableName(), slotNames});
    for (ReportFixtures::Row &row : all) {
        attachEverywhere(&row, attachments);
    }
    return all;
}

// False when the rows cannot be written, with the reason on stderr, or when the registration
// cannot be stored. `listTables` is appended to, not cleared, and is filled even if the writing
// fails.
bool write(const QString &path, int item, const QString &itemName, int listRows,
           ListAttachments attachments, QStringList *listTables)
{
    QString error;
    if (!ReportFixtures::writeDeclaration(path, rows(item, listRows, attachments, listTables),
                                          &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // The model opens currentDbFilePath when first asked for, so it never
    // reaches for a working file of the program's own folder.
    currentDbFilePath = path;
    KEPMainModel *model = KEPMainModel::getModel();
    model->resetDb(path, KEPOpenMode::ReadWrite);
    KEP_Table_Registration registration;
    registration.JiHuaLeiXingMingCheng = QStringLiteral("制造业人才支持计划");
    registration.ShenBaoLeiXingMingCheng = itemName;
    registration.ShenBaoRenXingMing = QStringLiteral("张三");
    registration.QiYeMingCheng = QStringLiteral("示范精密制造有限公司");
    return KEPRegistration::storeRegistration(registration).ok();
}

} // namespace BenchDeclaration
