/*
 * Gives tests what they need around the code they judge: it works Qt widgets as a user would,
 * answers dialogs, records log messages, fills application folders, runs commands as another user
 * and mounts a tiny file system. Several helpers are objects that change something for the whole
 * process, such as the environment, the umask or the message handler, when made and undo it when
 * destroyed, so their lifetimes should nest. runTestClasses picks the classes and functions of
 * this run from two environment variables and hands them to QtTest. blackPng also lives here and
 * builds on pngChunk.
 */
#include "KEPTestSupport.h"
#include "KEPTestPictures.h"

#include "KEPFileUtils.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QtEndian>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>

namespace KEPTest {

// A null field, or one on which the property was not set, counts as unmarked.
bool isMarked(const QWidget *field)
{
    return field != nullptr && field->property("KEPEntryMarked").toBool();
}

// The event goes straight to the widget and is handled before the call returns. The real focus
// does not move, so this works without an active window.
void focusOut(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

void settle()
{
    // A queued call may queue the next one; three rounds run a pass that
    // queues its follow-up and that follow-up's own. Each round first lays
    // out what a shown or hidden widget asked to be laid out again, so that
    // the calls and the measures after it see the widgets' new geometry.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // This handles what is ready now; a timer that is not yet due is not waited for.
        QCoreApplication::processEvents();
    }
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// Visibility is asked relative to the window, so a widget on a form that was not shown still
// counts, while one hidden itself or inside a hidden parent does not.
bool canBeReached(const QWidget *widget)
{
    return widget->isEnabled() && widget->isVisibleTo(widget->window());
}

bool chooseEntry(QComboBox *box, const QString &text)
{
    // The whole text must match, case included; of several equal entries the first is taken.
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0 || !canBeReached(box)) {
        return false;
    }
    if (!box->isVisible()) {
        // A box on a form not shown opens no list; the arrow keys step to
        // the entry, each step a choice of its own.
        while (box->currentIndex() != row) {
            const int before = box->currentIndex();
            QTest::keyClick(box, before < row ? Qt::Key_Down : Qt::Key_Up);
            // A key that moves nothing would leave this loop running for ever, so it gives up
            // there.
            if (box->currentIndex() == before) {
                return false;
            }
        }
        // Code that reacts to the choice may change the box again, so the result is judged by the
        // text it ends with.
        return box->currentText() == text;
    }
    // The list open, the entry made current as the mouse over it does, and
    // taken as a click or Return takes it.
    box->showPopup();
    QAbstractItemView *list = box->view();
    // The entry is looked up under the box's own root and in its own column, since the model may
    // hold more than the list shows.
    const QModelIndex entry = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(entry);
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    // If Return did not close the list, it is closed here so that it does not stay open over the
    // next step of the test.
    if (list->isVisible()) {
        box->hidePopup();
    }
    return box->currentText() == text;
}

void typeInto(QComboBox *box, const QString &text)
{
    QLineEdit *editor = box->lineEdit();
    // QVERIFY2 records the failure and returns from this function alone; the calling test goes on
    // unless it checks for that itself.
    QVERIFY2(editor != nullptr && !editor->isReadOnly(),
             qPrintable(box->objectName() + QStringLiteral(" takes no typing")));
    QVERIFY2(canBeReached(box),
             qPrintable(box->objectName() + QStringLiteral(" is disabled or hidden")));
    // Clicking into the box begins the edit, as it does for a user.
    QTest::mouseClick(editor, Qt::LeftButton);
    editor->selectAll();
    // With everything selected, the first character typed replaces the old text. An empty text has
    // no such character, so the selection is deleted by key.
    if (text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    // Each character is committed as an input method does it, which also serves characters that no
    // key produces, such as Chinese ones. One event for each lets the box react after every step.
    for (const QChar character : text) {
        QInputMethodEvent typed;
        typed.setCommitString(QString(character));
        QCoreApplication::sendEvent(editor, &typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);
}

// Unlike the version for boxes, this commits the text in one step and presses no Return. A field
// that acts when it is left needs focusOut afterwards.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(edit, &typed);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    // An empty array stands for a file that could not be read; an empty file still has a hash of
    // 40 hex digits.
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    // Read in pieces: a file of a gigabyte is hashed without being held.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file)) {
        return QByteArray();
    }
    return hash.result().toHex();
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// KEP_FUZZ_CORPUS must be a string literal set by the build, since it is joined to the slash at
// compile time.
QString fuzzCorpusFolder(const QString &target)
{
    return QStringLiteral(KEP_FUZZ_CORPUS "/") + target;
}

QVector<QPair<QString, QByteArray>> foundFuzzInputs(const QString &target)
{
    QVector<QPair<QString, QByteArray>> found;
    const QDir folder(fuzzCorpusFolder(target));
    // Sorting by name keeps the order the same from run to run. A missing folder gives an empty
    // list.
    for (const QString &name :
         folder.entryList({QStringLiteral("found-*")}, QDir::Files, QDir::Name)) {
        found.append({name, readFileBytes(folder.filePath(name))});
    }
    return found;
}

// Made before the code that opens a dialog, it switches all three dialog classes to answering and
// clears them. The destructor clears them again before switching back. No count of live objects is
// kept here, so two should not overlap.
DialogAnswering::DialogAnswering()
{
    KEPMessageBox::setAnswering(true);
    KEPMessageBox::clear();
    KEPFileDialog::setAnswering(true);
    KEPFileDialog::clear();
    KEPModalRunner::setAnswering(true);
    KEPModalRunner::clear();
}

namespace {

void putEnvironment(const char *name, const QByteArray &value)
{
    // Null and empty differ: null, which qgetenv returns for an unset variable, removes the
    // variable, while an empty value that is not null sets it to nothing.
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

} // namespace

EnvironmentChanged::EnvironmentChanged(
    std::initializer_list<QPair<const char *, QByteArray>> values)
{
    for (const auto &value : values) {
        m_before.append({value.first, qgetenv(value.first)});
        putEnvironment(value.first, value.second);
    }
}

EnvironmentChanged::~EnvironmentChanged()
{
    // Going backwards matters when a name is listed twice. If X was set and the list gives A, then
    // B, the saved values are X and A; restoring A and then X ends at X.
    for (auto it = m_before.crbegin(); it != m_before.crend(); ++it) {
        putEnvironment(it->first, it->second);
    }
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

namespace {

// Qt may call the message handler from any thread, so the lock guards both the pointer and the
// list behind it.
QMutex g_messageLogMutex;
QVector<MessageLog::Message> *g_messageLog = nullptr;
QtMessageHandler g_messageLogPrevious = nullptr;

// The lock is released before the earlier handler is called. That handler may log something
// itself, and the mutex cannot be taken twice by one thread.
void keepLogMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        const QMutexLocker locker(&g_messageLogMutex);
        // The list is gone once its MessageLog has ended; a message still on its way then is
        // passed on without being kept.
        if (g_messageLog != nullptr) {
            g_messageLog->append({type, QString::fromLatin1(context.category), text});
        }
    }
    if (g_messageLogPrevious != nullptr) {
        g_messageLogPrevious(type, context, text);
    }
}

} // namespace

// The rule turns on debug messages of the categories that begin with "kep.". Each call of
// setFilterRules replaces the rules set by the one before, so two of these objects should not
// overlap.
DebugLinesOn::DebugLinesOn()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kep.*.debug=true"));
}

DebugLinesOn::~DebugLinesOn()
{
    QLoggingCategory::setFilterRules(QString());
}

// The list exists before the handler is installed, so the handler finds it from its first message
// on. One global pointer serves all, so there can be one MessageLog at a time.
MessageLog::MessageLog(bool debugLines)
{
    {
        const QMutexLocker locker(&g_messageLogMutex);
        g_messageLog = new QVector<Message>;
    }
    g_messageLogPrevious = qInstallMessageHandler(keepLogMessage);
    if (debugLines) {
        m_debugLines = std::make_unique<DebugLinesOn>();
    }
}

// Taken down in reverse: debug lines off, the earlier handler back, and last the list, under the
// lock, so that a handler still running in another thread is done with it or finds null.
MessageLog::~MessageLog()
{
    m_debugLines.reset();
    qInstallMessageHandler(g_messageLogPrevious);
    const QMutexLocker locker(&g_messageLogMutex);
    delete g_messageLog;
    g_messageLog = nullptr;
}

QVector<MessageLog::Message> MessageLog::messages() const
{
    // The caller gets a copy made under the lock, so messages that arrive later do not disturb a
    // loop over it.
    const QMutexLocker locker(&g_messageLogMutex);
    return *g_messageLog;
}

QStringList MessageLog::quietLines() const
{
    QStringList lines;
    for (const Message &message : messages()) {
        // Warnings and worse are left out; the rest read as "category: text".
        if (message.type == QtDebugMsg || message.type == QtInfoMsg) {
            lines << message.category + QLatin1String(": ") + message.text;
        }
    }
    return lines;
}

// Looks through messages of every type, case-sensitively and in the text alone, not in the
// category.
bool MessageLog::contains(const QString &part) const
{
    for (const Message &message : messages()) {
        if (message.text.contains(part)) {
            return true;
        }
    }
    return false;
}

AppFolder::AppFolder()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("KEPEditDatabase"));
}

// Missing folders on the way are made first, so data/3/Notices.html can be written into a new
// folder. An existing file is replaced whole.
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
    // QFile::copy refuses to overwrite, so installing the same name twice gives an empty string
    // the second time. The owner's execute bit is added whatever the source has.
    if (!QFile::copy(program, copy) ||
        !QFile::setPermissions(copy, QFile::permissions(program) | QFileDevice::ExeOwner)) {
        return QString();
    }
    return copy;
}

// Copies everything that lies beside the program, not the program alone, and returns the path of
// the copied program. An empty string means that the program is not executable or that a copy
// failed; what was copied until then stays.
QString AppFolder::installApplication(const QString &program) const
{
    if (!QFileInfo(program).isExecutable()) {
        return QString();
    }
    const QDir source = QFileInfo(program).absoluteDir();
    // The user's own files stay where they are.
    const QSet<QString> kept = {QStringLiteral("KEPEditDatabase"), QStringLiteral("cfg.dat")};
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The names are compared at the top level of the folder alone. Skipping KEPEditDatabase
        // also avoids a clash with the folder the constructor has made.
        if (kept.contains(entry.fileName()) || entry.suffix() == QLatin1String("log")) {
            continue;
        }
        const QString copy = filePath(entry.fileName());
        const bool copied = entry.isDir() ? KEPFileUtils::copyDir(entry.filePath(), copy)
                                          : QFile::copy(entry.filePath(), copy) &&
                                                QFile::setPermissions(copy, entry.permissions());
        if (!copied) {
            return QString();
        }
    }
    return filePath(QFileInfo(program).fileName());
}

void AppFolder::writeConfig(const QString &iniText) const
{
    writeFile(QStringLiteral("cfg.dat"), iniText.toUtf8());
}

void AppFolder::writeNotices(int item, const QString &html) const
{
    writeFile(QStringLiteral("data/%1/Notices.html").arg(item), html.toUtf8());
}

namespace {

// The check, the command line and the change of owner all use this pair, so a file given away
// belongs to the very user the programs run as.
const char kOtherUser[] = "nobody";
const char kOtherGroup[] = "nogroup";

} // namespace

// Returns the reason why a test must be skipped, or an empty string when the other user can be
// used. Ask it before the functions below.
QString noOtherUser()
{
    if (::geteuid() != 0) {
        return QStringLiteral("another user is run through setpriv, which needs root");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        return QStringLiteral("setpriv is missing");
    }
    if (::getpwnam(kOtherUser) == nullptr || ::getgrnam(kOtherGroup) == nullptr) {
        return QStringLiteral("no user nobody or group nogroup");
    }
    return QString();
}

// Returns the program to start and its arguments: for "ls /x" it is setpriv with --reuid=nobody
// --regid=nogroup --clear-groups ls /x. Without --clear-groups the command would keep root's
// supplementary groups and whatever they may read.
QPair<QString, QStringList> asOtherUser(const QString &program, const QStringList &arguments)
{
    return {QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=%1").arg(QLatin1String(kOtherUser)),
                        QStringLiteral("--regid=%1").arg(QLatin1String(kOtherGroup)),
                        QStringLiteral("--clear-groups"), program} +
                arguments};
}

int runAsOtherUser(const QString &program, const QStringList &arguments)
{
    const auto command = asOtherUser(program, arguments);
    QProcess process;
    process.start(command.first, command.second);
    // Not started, still running after 30 seconds or crashed all give -1, which no exit code can
    // be. A process still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

// Reads for real instead of looking at mode bits, so the folders above the path count too. It
// takes a process of its own because root itself could read nearly anything. An empty file passes,
// as head ends well without a byte.
bool otherUserCanRead(const QString &path)
{
    return QFileInfo(path).isDir()
               ? runAsOtherUser(QStringLiteral("ls"), {path}) == 0
               : runAsOtherUser(QStringLiteral("head"),
                                {QStringLiteral("-c"), QStringLiteral("1"), path}) == 0;
}

// Needs root. lchown changes a symbolic link itself and not the file it points to.
bool giveToOtherUser(const QString &path)
{
    const passwd *user = ::getpwnam(kOtherUser);
    const group *userGroup = ::getgrnam(kOtherGroup);
    return user != nullptr && userGroup != nullptr &&
           ::lchown(QFile::encodeName(path).constData(), user->pw_uid, userGroup->gr_gid) == 0;
}

// QTemporaryDir makes its folder for the owner alone, and another user needs the execute bit on
// every folder of a path to get through. Just the given folder is changed, not those above it.
bool letOtherUsersThrough(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0;
}

int modeOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return -1;
    }
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits:
    // 0100644 becomes 0644. A link is not followed, and -1 means there is nothing at the path.
    return int(status.st_mode & 07777);
}

// With mask 022 a file created with mode 0666 ends up as 0644, readable by all, so a test can tell
// whether the code itself asked for a tighter mode. umask returns the old mask, which the
// destructor sets again.
CarelessUmask::CarelessUmask() : m_old(::umask(022)) {}

CarelessUmask::~CarelessUmask()
{
    ::umask(mode_t(m_old));
}

namespace {

// Flushed at once, so the line is out before QtTest prints and is not lost when a test crashes.
void nameTheClass(const QObject *test)
{
    std::printf("ran class: %s\n", test->metaObject()->className());
    std::fflush(stdout);
}

} // namespace

// As in argv, the first argument is the program's name, which QtTest does not take for an option.
int runTestClass(QObject *test, const QStringList &arguments)
{
    nameTheClass(test);
    return QTest::qExec(test, arguments);
}

int runTestClass(QObject *test, int argc, char *argv[])
{
    nameTheClass(test);
    return QTest::qExec(test, argc, argv);
}

namespace {

// The functions QtTest runs as tests of a class: private slots without
// arguments, other than the data functions and the set-up and clean-up.
QStringList testFunctions(const QMetaObject *meta)
{
    static const QSet<QByteArray> fixtures = {"initTestCase", "initTestCase_data",
                                              "cleanupTestCase", "init", "cleanup"};
    QStringList names;
    // Starting at 0 takes in inherited slots as well. The order is fixed by the class, so every
    // shard counts the functions alike.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && method.returnType() == QMetaType::Void &&
            !name.endsWith("_data") && !fixtures.contains(name)) {
            names << QString::fromLatin1(name);
        }
    }
    return names;
}

// The shard "i/n" of KEP_TEST_SHARD; {1, 1} when unset.
QPair<int, int> shard()
{
    const QByteArray value = qgetenv("KEP_TEST_SHARD");
    if (value.isEmpty()) {
        return {1, 1};
    }
    const QList<QByteArray> parts = value.split('/');
    bool indexOk = false;
    bool countOk = false;
    // value() gives an empty array for a part that is not there, so "2" fails as a number instead
    // of reading past the end.
    const int index = parts.value(0).toInt(&indexOk);
    const int count = parts.value(1).toInt(&countOk);
    if (parts.size() != 2 || !indexOk || !countOk || count < 1 || index < 1 || index > count) {
        // Ends the program, so a mistyped shard cannot pass as a run without failures. "2/4" is
        // accepted, "5/4" is not.
        qFatal("KEP_TEST_SHARD must read i/n with 1 <= i <= n, not \"%s\"", value.constData());
    }
    return {index, count};
}

} // namespace

// Makes, runs and destroys one test object after another, and returns 1 if any class failed, else
// 0. KEP_TEST_CLASS limits the run to the class of exactly that name.
int runTestClasses(const std::vector<TestFactory> &factories, int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const auto [index, count] = shard();
    const QByteArray only = qgetenv("KEP_TEST_CLASS");
    bool failed = false;
    // The position runs on across classes, so the functions are dealt out evenly over the whole
    // program and not anew for each class.
    int position = 0;
    for (const TestFactory &make : factories) {
        std::unique_ptr<QObject> test = make();
        if (!only.isEmpty() && only != test->metaObject()->className()) {
            continue;
        }
        QStringList mine;
        if (count > 1) {
            for (const QString &function : testFunctions(test->metaObject())) {
                // For shard 2/3 this takes positions 1, 4, 7 and so on. The position must advance
                // for functions of other shards too, or the shards would overlap.
                if (position++ % count == index - 1) {
                    mine << function;
                }
            }
            // Without function names QtTest would run the whole class, so a class with none for
            // this shard is skipped.
            if (mine.isEmpty()) {
                continue;
            }
        }
        // The call stands left of the "or" so that later classes still run after a failure.
        failed = runTestClass(test.get(), arguments + mine) != 0 || failed;
    }
    return failed ? 1 : 0;
}

QByteArray blackPng(const QSize &size, int bitDepth, int colourType)
{
    QByteArray header;
    for (const int side : {size.width(), size.height()}) {
        const quint32 big = qToBigEndian(quint32(side));
        header.append(reinterpret_cast<const char *>(&big), 4);
    }
    // Bit depth, colour type, deflate, adaptive filters, no interlacing.
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0');
    // Covers colour types 0, 2 and 6. The row length below is worked out in 64 bits, since width
    // times channels times depth can exceed an int; 10 pixels of 1-bit grey take 2 bytes and the
    // filter byte.
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 1;

    // Each row is its filter byte (none) and its pixels, all zero: the rows
    // are deflated one by one and never held together.
    const QByteArray row(1 + (qint64(size.width()) * channels * bitDepth + 7) / 8, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray deflated;
    char out[1 << 16];
    // One round more than there are rows: the last has no input and tells zlib to finish the
    // stream.
    for (int y = 0; y <= size.height(); ++y) {
        const bool last = y == size.height();
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(out, int(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    png += pngChunk("IHDR", header) + pngChunk("IDAT", deflated) + pngChunk("IEND", QByteArray());
    return png;
}

// Call it from a data function. It adds two rows for each name, one that agrees to replace the
// file and one that cancels, so two names give four rows.
void addReplaceQuestionRows(std::initializer_list<TypedName> names)
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("replace");
    for (const TypedName &name : names) {
        for (const bool replace : {true, false}) {
            QTest::addRow("%s, %s", name.row, replace ? "确定" : "取消")
                << QString::fromUtf8(name.typed) << QString::fromUtf8(name.written) << replace;
        }
    }
}

// Push the answer after making a DialogAnswering, whose constructor clears KEPFileDialog.
void answerFileDialog(const QString &path)
{
    KEPFileDialog::pushFileName(path);
}

namespace {

bool runMount(const QStringList &arguments)
{
    QProcess mount;
    mount.start(QStringLiteral("mount"), arguments);
    // False covers a mount that could not be started, did not end within Qt's default wait,
    // crashed or was refused.
    return mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
           mount.exitCode() == 0;
}

} // namespace

// Mounts a file system of 2 MiB, held in memory, over the temporary folder. This needs the right
// to mount; m_mounted records whether it worked.
SmallFileSystem::SmallFileSystem()
{
    m_mounted = m_dir.isValid() &&
                runMount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                          QStringLiteral("size=2m"), QStringLiteral("tmpfs"), m_dir.path()});
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted) {
        // The lazy unmount detaches the folder even while a file in it is still open. It runs
        // before m_dir is destroyed, as members go after the destructor's body.
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    }
}

// The files stay as they are. The kernel refuses the change while a file there is open for
// writing, so close such files first.
bool SmallFileSystem::makeReadOnly()
{
    return runMount({QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()});
}

bool SmallFileSystem::fill()
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    // QFile buffers writes, so a full disk may show up at the flush and not at the write. The loop
    // ends at the first failure, after at most 512 blocks in 2 MiB. Call this with the file system
    // mounted, as otherwise it fills the disk that holds the folder.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

} // namespace KEPTest
