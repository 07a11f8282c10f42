#pragma once

#include "KEPRecords.h"
#include "SharedListPair.h"

#include <QStringList>

namespace Ui {
class SharedEduBackgroudPage;
class SharedEduBackgroudDialogClass;
} // namespace Ui

// One stage of education: the university is chosen by country, a university
// outside the list as "其他" with its name typed beside it; the practice is
// asked for full-time study only; a PDF proof.
class SharedEduBackgroudDialog
    : public SharedRowDialog<Declarer_EducationBackground, Ui::SharedEduBackgroudDialogClass>
{
    Q_OBJECT

public:
    explicit SharedEduBackgroudDialog(QWidget *parent = nullptr);
    ~SharedEduBackgroudDialog() override;
};

// The dialog holds a typed university as "其他" with the name beside it; the
// stored row holds the typed name as the university.
template <>
struct KEPRowDialogTraits<Declarer_EducationBackground, SharedEduBackgroudDialog>
    : KEPEducationOtherSwapTraits
{
};

// The education history from the undergraduate degree on, latest start
// first, at most 10 rows. The list shows eleven columns of its own choosing;
// the education level and the college are not asked here.
class SharedEduBackgroudPage
    : public SharedListPage<Declarer_EducationBackground, SharedEduBackgroudDialog,
                            Ui::SharedEduBackgroudPage>
{
    Q_OBJECT

public:
    explicit SharedEduBackgroudPage(QWidget *parent = nullptr);
    ~SharedEduBackgroudPage() override;

    // The record columns the list shows, in table order.
    static QStringList shownColumns();
};
