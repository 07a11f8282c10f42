#include "KEPLengthCut.h"

#include "KEPTextBounds.h"
#include "KEPWatchedWidget.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

const char *const installedProperty = "KEPLengthCutInstalled";

bool isRegionalIndicator(uint codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

bool isRegionalIndicatorAt(const QString &text, int at)
{
    return at + 1 < text.size() && text.at(at).isHighSurrogate() &&
           text.at(at + 1).isLowSurrogate() &&
           isRegionalIndicator(QChar::surrogateToUcs4(text.at(at), text.at(at + 1)));
}

// A flag is a pair of regional indicators, and a run of them pairs from its
// start. Qt's grapheme rules lose count of the pairs after some characters
// (a joined emoji) and end a cluster after a single indicator, so within
// each run the pairs are set here.
void pairRegionalIndicators(const QString &text, QVector<bool> *isBoundary)
{
    int at = 0;
    while (at < text.size()) {
        if (!isRegionalIndicatorAt(text, at)) {
            ++at;
            continue;
        }
        const int start = at;
        while (isRegionalIndicatorAt(text, at))
            at += 2;
        for (int inside = start + 1; inside < at; ++inside)
            (*isBoundary)[inside] = (inside - start) % 4 == 0;
    }
}

// A code point that belongs to the character before it: a mark of any
// kind, the zero-width joiner, a variation selector, a skin-tone modifier,
// a tag of an emoji's tag sequence, and the other characters Unicode
// counts as extending a grapheme (Grapheme_Extend) without being marks:
// the zero-width non-joiner and the half-width katakana sound marks.
bool extendsThePrevious(uint codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    return codePoint == 0x200C || codePoint == 0x200D ||
           (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||
           (codePoint >= 0xFF9E && codePoint <= 0xFF9F) ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF) ||
           (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) ||
           (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

// The code point that starts at the position; a lone surrogate is itself.
uint codePointAt(const QString &text, int at)
{
    const QChar ch = text.at(at);
    if (ch.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(ch, text.at(at + 1));
    return ch.unicode();
}

// The code point that ends just before the position.
uint codePointBefore(const QString &text, int at)
{
    const QChar ch = text.at(at - 1);
    if (ch.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), ch);
    return ch.unicode();
}

// Qt's grapheme finder puts a boundary at every code unit of the common
// characters (emoji, their modifiers, the joiner) that share a run with a
// letter of some scripts (Devanagari, Gujarati, Thai, Myanmar, Khmer among
// them), inside surrogate pairs too, and between a carriage return and its
// line feed. Whatever it says, a position inside a pair, between CR and LF,
// before a code point that extends the previous one, or just after a
// joiner, is no boundary.
void joinWhatBelongsTogether(const QString &text, QVector<bool> *isBoundary)
{
    for (int at = 1; at < text.size(); ++at) {
        if (!(*isBoundary)[at])
            continue;
        const bool insidePair = text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate();
        const bool insideLineEnd =
            text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n');
        if (insidePair || insideLineEnd || extendsThePrevious(codePointAt(text, at)) ||
            codePointBefore(text, at) == 0x200D)
            (*isBoundary)[at] = false;
    }
}

bool isFreeWhiteSpace(QChar ch)
{
    switch (ch.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

int countedIn(const QString &text, int from, int to)
{
    int count = 0;
    for (int i = from; i < to; ++i)
        count += isFreeWhiteSpace(text.at(i)) ? 0 : 1;
    return count;
}

// The index of the last boundary at or before the position.
int boundaryIndexAtOrBefore(const QVector<int> &boundaries, int position)
{
    const auto after = std::upper_bound(boundaries.cbegin(), boundaries.cend(), position);
    return int(after - boundaries.cbegin()) - 1;
}

// What a text holds beyond its bounds: counted code units, UTF-8 bytes.
struct Excess
{
    int counted;
    qint64 bytes;
    bool remains() const { return counted > 0 || bytes > 0; }
};

// Takes whole characters backwards from the boundary `from` (an index) down
// to the position `floor` until the excess is covered.
KEPLengthCut::Span takeBackwards(const QString &text, const QVector<int> &boundaries, int from,
                                 int floor, Excess *excess)
{
    int start = boundaries.at(from);
    for (int i = from; i > 0 && boundaries.at(i - 1) >= floor && excess->remains(); --i) {
        start = boundaries.at(i - 1);
        excess->counted -= countedIn(text, start, boundaries.at(i));
        excess->bytes -= KEPTextBounds::utf8Bytes(text, start, boundaries.at(i));
    }
    return {start, boundaries.at(from) - start};
}

// What still fits into the edit when `freed` of its code units make way.
int roomIn(const QLineEdit *edit, int freed)
{
    return edit->maxLength() - (edit->text().size() - freed);
}

// Puts the text in place of the selection as far as it fits whole.
void insertWhole(QLineEdit *edit, const QString &text)
{
    edit->insert(
        KEPLengthCut::wholeCharacters(text, qMax(0, roomIn(edit, edit->selectedText().size()))));
}

// Whether the line edit puts the key's text in. Beside the printable
// characters it takes a format character (a joiner, a direction mark), a
// private-use one and any character outside the basic plane, assigned or
// not; Qt reads the first code unit of the text.
bool isTyping(const QKeyEvent *event)
{
    const QString text = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (command || text.isEmpty())
        return false;
    const QChar first = text.at(0);
    switch (first.category()) {
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
        return true;
    default:
        break;
    }
    return first.isPrint() ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

void pasteWhole(QLineEdit *edit, QClipboard::Mode mode)
{
    insertWhole(edit, QGuiApplication::clipboard()->text(mode));
}

// Watches one line edit and puts in by itself whatever would not fit whole,
// before Qt cuts it by code units. What fits goes on to Qt untouched.
class WholeCharacterFilter : public QObject
{
public:
    explicit WholeCharacterFilter(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QLineEdit *edit = m_edit.get();
        // A masked edit's length is its mask's.
        if (edit == nullptr || !m_edit.is(watched) || edit->isReadOnly() ||
            !edit->inputMask().isEmpty())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return onKey(edit, static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            fitCommit(edit, static_cast<QInputMethodEvent *>(event));
            return false;
        case QEvent::Drop:
            return onDrop(edit, static_cast<QDropEvent *>(event));
        case QEvent::ContextMenu:
            return onContextMenu(edit, static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonRelease:
            return onMouseRelease(edit, static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    static bool fits(const QLineEdit *edit, const QString &text, int freed)
    {
        return text.size() <= roomIn(edit, freed);
    }

    static bool onKey(QLineEdit *edit, QKeyEvent *event)
    {
        QString text;
        if (event->matches(QKeySequence::Paste))
            text = QGuiApplication::clipboard()->text();
        else if (isTyping(event))
            text = event->text();
        else
            return false;
        if (fits(edit, text, edit->selectedText().size()))
            return false;
        insertWhole(edit, text);
        event->accept();
        return true;
    }

    static void fitCommit(QLineEdit *edit, QInputMethodEvent *event)
    {
        const QString commit = event->commitString();
        const int freed = edit->selectedText().size() + event->replacementLength();
        if (fits(edit, commit, freed))
            return;
        event->setCommitString(KEPLengthCut::wholeCharacters(commit, qMax(0, roomIn(edit, freed))),
                               event->replacementStart(), event->replacementLength());
    }

    static bool onDrop(QLineEdit *edit, QDropEvent *event)
    {
        if (!event->mimeData()->hasText())
            return false;
        const QString text = event->mimeData()->text();
        const int freed = event->source() == edit ? edit->selectedText().size() : 0;
        if (fits(edit, text, freed))
            return false;
        // The line edit drops what fits whole, at the place and with the
        // action of the user's drop.
        QMimeData fitting;
        fitting.setText(KEPLengthCut::wholeCharacters(text, qMax(0, roomIn(edit, freed))));
        QDropEvent drop(event->posF(), event->possibleActions(), &fitting, event->mouseButtons(),
                        event->keyboardModifiers());
        drop.setDropAction(event->dropAction());
        QCoreApplication::sendEvent(edit, &drop);
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
        return true;
    }

    // The line edit's own menu, whose paste puts in only what fits whole.
    static bool onContextMenu(QLineEdit *edit, QContextMenuEvent *event)
    {
        QMenu *menu = edit->createStandardContextMenu();
        if (menu == nullptr)
            return false;
        // Qt names its actions by their text, which ends in the shortcut.
        const QString pasteShortcut =
            QLatin1Char('\t') +
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (!action->text().endsWith(pasteShortcut))
                continue;
            action->disconnect(edit);
            connect(action, &QAction::triggered, edit,
                    [edit] { pasteWhole(edit, QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    static bool onMouseRelease(QLineEdit *edit, QMouseEvent *event)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        if (fits(edit, text, 0))
            return false;
        edit->deselect();
        insertWhole(edit, text);
        return true;
    }

    KEPWatchedWidget<QLineEdit> m_edit;
};

} // namespace

namespace KEPLengthCut {

QVector<int> characterBoundaries(const QString &text)
{
    QVector<bool> isBoundary(text.size() + 1, false);
    isBoundary[0] = true;
    isBoundary[text.size()] = true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        isBoundary[at] = true;
    pairRegionalIndicators(text, &isBoundary);
    joinWhatBelongsTogether(text, &isBoundary);
    QVector<int> boundaries;
    for (int at = 0; at <= text.size(); ++at) {
        if (isBoundary.at(at))
            boundaries.append(at);
    }
    return boundaries;
}

QString wholeCharacters(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    const QVector<int> boundaries = characterBoundaries(text);
    return text.left(boundaries.at(qMax(0, boundaryIndexAtOrBefore(boundaries, limit))));
}

void install(QLineEdit *edit)
{
    if (isInstalled(edit))
        return;
    edit->setProperty(installedProperty, true);
    edit->installEventFilter(new WholeCharacterFilter(edit));
}

bool isInstalled(const QLineEdit *edit)
{
    return edit->property(installedProperty).toBool();
}

void installBelow(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr)
            install(edit);
    }
}

void limit(QLineEdit *edit, int maxLength)
{
    install(edit);
    // Qt would cut the held text by code units.
    if (edit->text().size() > maxLength)
        edit->setText(wholeCharacters(edit->text(), maxLength));
    edit->setMaxLength(maxLength);
}

void setText(QLineEdit *edit, const QString &text)
{
    edit->setText(wholeCharacters(text, edit->maxLength()));
}

int countedLength(const QString &text)
{
    return countedIn(text, 0, text.size());
}

QVector<Span> excessSpans(const QString &text, int cursor, int limit, qint64 mostBytes)
{
    Excess excess{limit >= 0 ? countedLength(text) - limit : 0, 0};
    // Each code unit is at most three bytes.
    if (mostBytes >= 0 && qint64(text.size()) * 3 > mostBytes)
        excess.bytes = KEPTextBounds::utf8Bytes(text) - mostBytes;
    if (!excess.remains())
        return {};
    const QVector<int> boundaries = characterBoundaries(text);
    const int atCursor = boundaryIndexAtOrBefore(boundaries, qBound(0, cursor, int(text.size())));
    const Span beforeCursor = takeBackwards(text, boundaries, atCursor, 0, &excess);
    QVector<Span> spans;
    if (excess.remains()) {
        const Span atEnd = takeBackwards(text, boundaries, boundaries.size() - 1,
                                         boundaries.at(atCursor), &excess);
        if (atEnd.length > 0)
            spans.append(atEnd);
    }
    if (beforeCursor.length > 0)
        spans.append(beforeCursor);
    return spans;
}

QString withinCountedLimit(const QString &text, int limit)
{
    QString kept = text;
    for (const Span &span : excessSpans(text, 0, limit))
        kept.remove(span.position, span.length);
    return kept;
}

} // namespace KEPLengthCut
