// One picture taken one road in a process of its own, for the tests of what
// a photo may cost: uploaded into the photo field, stored in it (as a viewed
// file fills it) or printed in a report. Everything else is made first; then
// the process's peak is reset, it is given 2 s of processor time more (none
// in a sanitized build, KEPSanitized.h), and the road is taken. It prints
//   result<TAB>what the user was told or shown
//   grewKiB<TAB>how far its peak rose above what it held before the road
//   cpuMs<TAB>the processor time the road took
#include "KEPAttachmentFields.h"
#include "KEPDialogs.h"
#include "KEPSanitized.h"
#include "ReportFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

namespace {

qint64 statusKiB(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The peak becomes what the process holds now.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void limitProcessorTime(double seconds)
{
    const rlim_t limit = rlim_t(std::ceil(processorSeconds() + seconds));
    const rlimit bound{limit, limit + 1};
    setrlimit(RLIMIT_CPU, &bound);
}

QImage shownIn(const QWidget &field)
{
    return field.findChild<QLabel *>()->pixmap(Qt::ReturnByValue).toImage();
}

QString lastBox()
{
    return KEPMessageBox::shown().isEmpty()
               ? QString()
               : KEPMessageBox::last().text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    const QString road = arguments.at(1);
    QFile file(arguments.at(2));
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    const QByteArray bytes = file.readAll();
    KEPMessageBox::setAnswering(true);
    KEPFileDialog::setAnswering(true);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new KEPImageWidget(&window);
    layout->addWidget(field);
    window.resize(400, 600);
    window.show();
    field->setKEPData(QByteArray());
    QApplication::processEvents();
    const QImage missing = shownIn(*field);

    ReportFixture::Declaration declaration;
    std::unique_ptr<ReportFixture::LoadedReport> report;
    if (road == QLatin1String("printed")) {
        if (!declaration.execute(QStringLiteral("INSERT INTO Declarer_ImBasicInfo(name, "
                                                "ZhengJianZhao) VALUES (?, ?)"),
                                 {QStringLiteral("张三"), bytes})) {
            return 2;
        }
        report = std::make_unique<ReportFixture::LoadedReport>(QStringLiteral("pages.lrxml"),
                                                               declaration.path());
        if (!report->isLoaded()) {
            return 2;
        }
    }

    if (!resetPeak()) {
        return 2;
    }
    const qint64 held = statusKiB("VmRSS");
    const double start = processorSeconds();
    if (!KEPTest::kAddressSanitized) {
        limitProcessorTime(2);
    }

    QString result;
    if (road == QLatin1String("upload")) {
        KEPFileDialog::pushFileName(arguments.at(2));
        for (QPushButton *button : field->findChildren<QPushButton *>()) {
            button->click();
        }
        result = field->getKEPData() == bytes ? QStringLiteral("taken") : lastBox();
    } else if (road == QLatin1String("stored")) {
        field->setKEPData(bytes);
        QApplication::processEvents();
        result = !lastBox().isEmpty()         ? lastBox()
                 : shownIn(*field) != missing ? QStringLiteral("shown")
                                              : QStringLiteral("missing");
    } else if (road == QLatin1String("printed")) {
        const KEPReport::ReportLayout printed =
            report->engine().layout(KEPReport::ReportEngine::kPreviewResolution);
        bool shown = false;
        for (const KEPReport::LayoutBand &band : printed.pages.value(0).bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                shown = shown || (item.name == QLatin1String("photo") && !item.image.isNull());
            }
        }
        result = !printed.notices.isEmpty() ? printed.notices.join(QStringLiteral(" | "))
                 : shown                    ? QStringLiteral("shown")
                                            : QStringLiteral("empty");
    } else {
        return 2;
    }

    const double took = processorSeconds() - start;
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << "result\t" << result << '\n'
        << "grewKiB\t" << statusKiB("VmHWM") - held << '\n'
        << "cpuMs\t" << qRound(took * 1000) << '\n';
    return 0;
}
