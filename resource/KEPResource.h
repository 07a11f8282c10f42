#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

// The client's embedded pictures and report templates. Every value is read
// from the library's resource tree once, on first use, and handed out by copy
// (the bytes are shared, not copied); a failed read is kept as empty.
class KEPResource
{
public:
    static KEPResource *getResource();

    KEPResource &operator=(const KEPResource &) { return *this; }
    KEPResource &operator=(KEPResource &&) { return *this; }

    QIcon getApplicationIcon() const;
    // The template of an item code, or of an item code ORed with a sub-item
    // code; the code must match exactly. Unknown codes give empty bytes.
    QByteArray getPrintTemplate(int code) const;
    // ":/print/resources/print/<name>.lrxml", read anew on every call.
    QByteArray getPrintTemplate(QString name) const;
    QByteArray getQiMingBSSBRYHZBTemplate() const;
    QByteArray getQiMingSBRYHZBTemplate() const;
    QByteArray getQiMingSHTGHZBTemplate() const;

    // Test-only: the folder that stands for ":/print/resources/print";
    // takes effect for values not yet read.
    static void useTemplateFolderForTesting(const QString &folder);

private:
    KEPResource() = default;
    KEPResource(const KEPResource &) = default;
};
