#pragma once

#include "KEPMainModel.h"
#include "KEPPersonalListRecords.h"
#include "KEPPublicationRecords.h"

#include <QSet>
#include <QString>
#include <QStringList>

// A joint row limit: several list tables that may hold at most so many rows
// together. The list table owns its provider and deletes it through the
// virtual destructor of the full interface.

class ITableRowCountProvider
{
public:
    // The rows the group's tables hold together in the open declaration file.
    virtual int getRowCount() = 0;

protected:
    // Not virtual, hence not public: a provider is never deleted through it.
    ~ITableRowCountProvider() = default;
};

class ITableNameProvider
{
public:
    virtual ~ITableNameProvider() = default;
    virtual QStringList getTableNames() = 0;
};

class ITableMetaDataProvider : public ITableRowCountProvider, public ITableNameProvider
{
public:
    virtual int getMaxRowCount() = 0;
    // Whole-name, case-sensitive membership.
    virtual bool containsTable(const QString &strTableName) = 0;
};

namespace KEPTableMetaDataDetail {

// The stored rows of the table; false when they cannot be counted (no open
// file, or the count failed).
template <typename T> bool countRows(int *count)
{
    const KEPResult<int> counted = KEPMainModel::getModel()->template getRecordCount<T>();
    *count = counted.failed() ? -1 : counted.value();
    return !counted.failed();
}

} // namespace KEPTableMetaDataDetail

// The joint limit N over the tables of the record types Ts.
template <int N, typename... Ts> class KEPTableMetaDataProvider : public ITableMetaDataProvider
{
    static_assert(sizeof...(Ts) > 0, "a joint limit needs at least one table");

public:
    // A table that cannot be counted counts as full, so that the add button
    // stays disabled rather than letting the group exceed its limit.
    int getRowCount() override
    {
        int total = 0;
        const bool counted = (addCount<Ts>(&total) && ...);
        return counted ? total : N;
    }
    int getMaxRowCount() override { return N; }
    bool containsTable(const QString &strTableName) override
    {
        // The names depend on the types only: one set per instance.
        static const QStringList names = getTableNames();
        static const QSet<QString> nameSet(names.cbegin(), names.cend());
        return nameSet.contains(strTableName);
    }
    QStringList getTableNames() override { return {Ts::tableName()...}; }

private:
    template <typename T> static bool addCount(int *total)
    {
        int count = 0;
        if (!KEPTableMetaDataDetail::countRows<T>(&count)) {
            return false;
        }
        *total += count;
        return true;
    }
};

// The joint limits in use: the work-experience lists (overseas venture and
// work experience; the entrepreneurship item's own overseas list counts with
// work experience the same way) and the achievement lists (papers, books,
// research and invitation reports).
using KEPWorkExperienceRowLimitProvider =
    KEPTableMetaDataProvider<15, KEP_Table_HaiWaiChuangYeJingLi, Declarer_WorkExperience>;
using KEPVentureWorkExperienceRowLimitProvider =
    KEPTableMetaDataProvider<15, QMCY_Table_HaiWaiChuangYeJingLi, Declarer_WorkExperience>;
using KEPAchievementRowLimitProvider =
    KEPTableMetaDataProvider<10, Declarer_Paper, Declarer_Book, Declarer_ResearchReport,
                             Declarer_InvitationReport>;
