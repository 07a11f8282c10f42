#include "KEPUnsavedPage.h"

#include <QAbstractButton>
#include <QWidget>

KEPUnsavedPage::KEPUnsavedPage(QWidget *page, QAbstractButton *saveButton,
                               Judge showsUnsavedInput)
    : QObject(page), m_saveButton(saveButton), m_judge(std::move(showsUnsavedInput))
{
}

QWidget *KEPUnsavedPage::page() const
{
    return static_cast<QWidget *>(parent());
}

bool KEPUnsavedPage::showsUnsavedInput() const
{
    return m_judge();
}

bool KEPUnsavedPage::save()
{
    if (m_saveButton) {
        m_saveButton->click();
    }
    return !showsUnsavedInput();
}

QList<KEPUnsavedPage *> KEPUnsavedPage::below(const QWidget *root)
{
    return root->findChildren<KEPUnsavedPage *>();
}
