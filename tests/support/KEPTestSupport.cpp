#include "KEPTestSupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace KEPTest {

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

DialogAnswering::DialogAnswering()
{
    KEPMessageBox::setAnswering(true);
    KEPMessageBox::clear();
    KEPFileDialog::setAnswering(true);
    KEPFileDialog::clear();
    KEPModalRunner::setAnswering(true);
    KEPModalRunner::clear();
}

DialogAnswering::~DialogAnswering()
{
    KEPMessageBox::clear();
    KEPMessageBox::setAnswering(false);
    KEPFileDialog::clear();
    KEPFileDialog::setAnswering(false);
    KEPModalRunner::clear();
    KEPModalRunner::setAnswering(false);
}

AppFolder::AppFolder()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("KEPEditDatabase"));
}

void AppFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

QString AppFolder::installProgram(const QString &program) const
{
    const QString copy = filePath(QFileInfo(program).fileName());
    if (!QFile::copy(program, copy) ||
        !QFile::setPermissions(copy, QFile::permissions(program) | QFileDevice::ExeOwner)) {
        return QString();
    }
    return copy;
}

void AppFolder::writeConfig(const QString &iniText) const
{
    writeFile(QStringLiteral("cfg.dat"), iniText.toUtf8());
}

void AppFolder::writeNotices(int item, const QString &html) const
{
    writeFile(QStringLiteral("data/%1/Notices.html").arg(item), html.toUtf8());
}

} // namespace KEPTest
