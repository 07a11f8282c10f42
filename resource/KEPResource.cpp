/*
 * Loads report templates as raw bytes from one folder and keeps the fixed ones in function-local
 * statics, so a file is read at its first request and later requests share those bytes. Numeric
 * codes go through a table of small functions, one cache behind each; the lookup by name has no
 * cache.
 */
#include "KEPResource.h"

#include "KEPFileUtils.h"

namespace {

QString &templateFolder()
{
    // Returned by reference, so useTemplateFolderForTesting() replaces the value in place for the
    // reads that follow.
    static QString folder = QStringLiteral(":/print/resources/print");
    return folder;
}

QByteArray readTemplate(const QString &file)
{
    return KEPFileUtils::readFileBinary(templateFolder() + QLatin1Char('/') + file);
}

// One cached value per template: the static of the instantiation for Code.
template <int Code> QByteArray cachedTemplate(const char *file)
{
    // The static belongs to one Code, so the file argument counts only in the first call for that
    // code.
    static const QByteArray bytes = readTemplate(QLatin1String(file));
    return bytes;
}

struct TemplateEntry
{
    int code;
    // A plain function pointer: building the table reads no file, only calling the matching entry
    // does.
    QByteArray (*read)();
};

} // namespace

KEPResource *KEPResource::getResource()
{
    static KEPResource resource;
    return &resource;
}

QIcon KEPResource::getApplicationIcon() const
{
    static const QIcon icon(QStringLiteral(":/icon/resources/icon/app.png"));
    return icon;
}

QByteArray KEPResource::getPrintTemplate(int code) const
{
    // Combined codes need a row of their own: 0x104 is 0x100 | 0x4 and is listed, while 0x101
    // equals no row and ends in the empty result below.
    static const TemplateEntry table[] = {
        {0x1, [] { return cachedTemplate<0x1>("cxrc.lrxml"); }},
        {0x2, [] { return cachedTemplate<0x2>("cyrc.lrxml"); }},
        {0x4, [] { return cachedTemplate<0x4>("qnrc.lrxml"); }},
        {0x10, [] { return cachedTemplate<0x10>("cxqyj.lrxml"); }},
        {0x20, [] { return cachedTemplate<0x20>("xjzzrc.lrxml"); }},
        {0x40, [] { return cachedTemplate<0x40>("xjjcgyrc.lrxml"); }},
        {0x100, [] { return cachedTemplate<0x100>("bs.lrxml"); }},
        {0x104, [] { return cachedTemplate<0x104>("qnrc-bs.lrxml"); }},
        {0x200, [] { return cachedTemplate<0x200>("bsh.lrxml"); }},
        {0x204, [] { return cachedTemplate<0x204>("qnrc-bsh.lrxml"); }},
        {0x3000, [] { return cachedTemplate<0x3000>("telt.lrxml"); }},
    };
    for (const TemplateEntry &candidate : table) {
        if (candidate.code == code) {
            return candidate.read();
        }
    }
    return QByteArray();
}

QByteArray KEPResource::getPrintTemplate(QString name) const
{
    return readTemplate(QStringLiteral("%0.lrxml").arg(name));
}

QByteArray KEPResource::getQiMingBSSBRYHZBTemplate() const
{
    static const QByteArray bytes = readTemplate(QStringLiteral("qiming-sbryhzb-bs.lrxml"));
    return bytes;
}

QByteArray KEPResource::getQiMingSBRYHZBTemplate() const
{
    static const QByteArray bytes = readTemplate(QStringLiteral("qiming-sbryhzb.lrxml"));
    return bytes;
}

QByteArray KEPResource::getQiMingSHTGHZBTemplate() const
{
    static const QByteArray bytes = readTemplate(QStringLiteral("qiming-shtghzb.lrxml"));
    return bytes;
}

void KEPResource::useTemplateFolderForTesting(const QString &folder)
{
    templateFolder() = folder;
}
