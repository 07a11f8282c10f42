/*
 * Compiles one SQLite statement, binds typed values into it and reads its rows back by column
 * kind. Parameters count from 1 and result columns from 0, and the reads apply to the row step()
 * last reached. An unexpected code from preparing, binding or stepping goes through fail(), which
 * throws, so callers need no checks between the calls.
 */
#include "KEPStorage.h"

#include "KEPStorageConnection.h"

#include <sqlcipher/sqlite3.h>

KEPStorageError::KEPStorageError(int code, const QString &message, int systemError)
    : std::runtime_error(message.toStdString()), m_code(code), m_systemError(systemError)
{
}

KEPStorageError::KEPStorageError(const QString &message) : KEPStorageError(SQLITE_ERROR, message) {}

KEPStorageError::KEPStorageError(int code, const QString &message, const KEPFailure &refusal)
    : KEPStorageError(code, message)
{
    // A delegating constructor can have no member initialisers, so the refusal is set here; the
    // system errno stays 0.
    m_refusal = refusal;
}

// ---------------------------------------------------------------------------

KEPStatement::KEPStatement(sqlite3 *db, const QByteArray &sql) : m_db(db)
{
    // A failed prepare leaves m_stmt null, so nothing leaks although the destructor does not run
    // after a throw from here. With no tail pointer, SQL after the first statement would be
    // ignored.
    const int rc = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

KEPStatement::~KEPStatement()
{
    sqlite3_finalize(m_stmt);
}

void KEPStatement::fail(int rc) const
{
    // The message is that of the connection's latest call, so fail() must come before any other
    // call on m_db.
    throw KEPStorageConnection::errorOf(m_db, rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void KEPStatement::bind(int index, KEPColumnKind kind, const QVariant &value)
{
    int rc = SQLITE_OK;
    switch (kind) {
    case KEPColumnKind::Integer:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case KEPColumnKind::Text: {
        // constData() of an empty array is "", never null, so empty text
        // stays zero-length text and never becomes SQL NULL.
        const QByteArray utf8 = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone
        // before the statement is stepped.
        rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case KEPColumnKind::Bytes: {
        static const char empty = 0;
        const QByteArray bytes = value.toByteArray();
        // SQLite binds NULL for a null pointer whatever the length, so an empty array is given the
        // address of a real byte with length 0.
        rc = sqlite3_bind_blob64(m_stmt, index, bytes.isEmpty() ? &empty : bytes.constData(),
                                 sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void KEPStatement::bindInt64(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        fail(rc);
}

bool KEPStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void KEPStatement::stepDone()
{
    while (step()) {
    }
}

qint64 KEPStatement::int64At(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QVariant KEPStatement::valueAt(int column, KEPColumnKind kind) const
{
    switch (kind) {
    case KEPColumnKind::Integer:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case KEPColumnKind::Text: {
        // The byte count, not the first zero byte, ends the text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        if (!text)
            return QVariant(QString());
        // The count must be asked after sqlite3_column_text, which may convert the value: the
        // integer 12 becomes the text "12", 2 bytes.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case KEPColumnKind::Bytes: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both read as
        // an empty array. Other data is copied and outlives the next step.
        return QVariant(data ? QByteArray(data, size) : QByteArray());
    }
    }
    return QVariant();
}

bool KEPStatement::isEmptyAt(int column, KEPColumnKind kind) const
{
    // A number or NULL in a text or blob column counts as valueAt reads it:
    // NULL as empty, a number as its text.
    // A text of blanks alone is as empty as the record's own judgement
    // finds it.
    if (kind == KEPColumnKind::Integer)
        return sqlite3_column_int64(m_stmt, column) == 0;
    // NULL and a zero-length blob count 0 bytes. A number is counted as its text, so 0 here is
    // "0", 1 byte, and not empty.
    if (kind == KEPColumnKind::Bytes)
        return sqlite3_column_bytes(m_stmt, column) == 0;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text == nullptr || KEPBlankText::isBlankUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QString KEPStatement::textAt(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}
