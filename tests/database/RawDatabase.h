/*
 * Gives tests direct SQL access to one database file over a single connection that lives as long
 * as its object. The constructor opens the file and sets the key, and the destructor closes the
 * handle. Queries run through rows(), which prepares, binds, steps and finalizes a statement;
 * value(), tables() and columns() only reshape its result. exec() answers a failure with false,
 * and rows() answers a query that cannot be prepared with an empty list; both leave SQLite's text
 * for error().
 */
#pragma once

#include "KEPDatabaseKey.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A connection of the test's own, straight on the SQLCipher interface, to
// prepare fixture files and to look at what the storage wrote, independent
// of the storage layer.
class RawDatabase
{
public:
    // An empty key opens a plain SQLite file.
    explicit RawDatabase(const QString &path, const QByteArray &key = QByteArray(KEP_DATABASE_KEY))
    {
        // A missing file is created, so a wrong path gives an empty database rather than a failed
        // open.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return;
        if (!key.isEmpty()) {
            // The key has to be set before the first statement reads the file.
            sqlite3_key(m_db, key.constData(), key.size());
            sqlite3_exec(m_db, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
        }
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    // A copy would close the same handle a second time.
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    bool exec(const QString &sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        // SQLite leaves the message null on success, so a successful call clears the earlier error
        // text.
        m_error = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // Every row of a query, each as a list of its values (integers as
    // qlonglong, text as QString, blobs as QByteArray, NULL as an invalid
    // variant).
    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {})
    {
        QList<QVariantList> result;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return result;
        }
        // SQLite numbers parameters from 1, so binds.at(0) goes to parameter 1.
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant &v = binds.at(i);
            // Tested before isNull(), so a null QByteArray is bound as an empty blob, while a null
            // QString becomes NULL.
            if (v.type() == QVariant::ByteArray) {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone before the
                // statement is stepped.
                sqlite3_bind_blob(st, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
            } else if (v.type() == QVariant::LongLong || v.type() == QVariant::Int) {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            } else if (v.isNull()) {
                sqlite3_bind_null(st, i + 1);
            } else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row << QVariant(qlonglong(sqlite3_column_int64(st, c)));
                    break;
                case SQLITE_TEXT:
                    row << QVariant(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                        sqlite3_column_bytes(st, c)));
                    break;
                case SQLITE_BLOB: {
                    const auto *data = static_cast<const char *>(sqlite3_column_blob(st, c));
                    row << QVariant(QByteArray(data, sqlite3_column_bytes(st, c)));
                    break;
                }
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                // SQLITE_FLOAT is the one type left.
                default:
                    row << QVariant(sqlite3_column_double(st, c));
                }
            }
            result << row;
        }
        // An unfinalized statement would keep the connection alive past sqlite3_close_v2().
        sqlite3_finalize(st);
        return result;
    }

    QVariant value(const QString &sql, const QVariantList &binds = {})
    {
        const QList<QVariantList> all = rows(sql, binds);
        // No row and a NULL value both give an invalid variant; use rows() to tell them apart.
        return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
    }

    QStringList tables()
    {
        QStringList names;
        for (const QVariantList &row :
             rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                 "LIKE 'sqlite_%' ORDER BY rowid")))
            names << row.first().toString();
        return names;
    }

    QStringList columns(const QString &table)
    {
        QStringList names;
        // Unlike table_info, table_xinfo also lists hidden and generated columns. The function
        // form lets the table name be bound as a value.
        for (const QVariantList &row :
             rows(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) ORDER BY cid"), {table}))
            names << row.first().toString();
        return names;
    }

    const QString &error() const { return m_error; }
    // The handle stays owned by this object and must not be closed by the caller.
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};
