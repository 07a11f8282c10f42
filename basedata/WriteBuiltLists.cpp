// Writes the lists of the embedded list files in the form the library reads
// at start (BaseDataStore::toBytes). Run by the build: kep_write_built_lists <out>
#include "BaseDataStore.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kep_write_built_lists <output file>\n");
        return 2;
    }
    const QByteArray bytes = BaseDataStore::load(QStringLiteral(":/csv/resources/csv")).toBytes();
    BaseDataStore check;
    QSaveFile file(args.at(1));
    if (!BaseDataStore::fromBytes(bytes, &check) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "kep_write_built_lists: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
