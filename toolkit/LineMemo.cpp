/*
 * Draws and edits plain text held as lines of bytes. Input from keys, mouse, clipboard and screen
 * readers works on a cursor and an anchor, which bound the selection, and changes the text through
 * edit(), which keeps the old lines for undo. Appended lines go past the undo history. Changes end
 * in changed(), which marks the scroll ranges stale and signals listeners. The ranges are worked
 * out later, once for many changes, by a queued call or by whichever paint, resize or scroll to
 * the cursor comes first.
 */
#include "toolkit/LineMemo.h"

#include "toolkit/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace toolkit {
namespace {

// Pixels left free beside the text. Drawing, hit testing and the horizontal range all count on the
// same value.
constexpr int kMargin = 4;

// Word moves and double clicks share this test, so "max_size" is one word and "a-b" is two.
bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

// What screen readers and finders see: an editable, multi-line text they can
// read by character, word or line, move the cursor and the selection in, and
// edit as the keyboard would. Offsets count characters of the whole text, lines
// joined by LF; every byte of the memo is one character.
class LineMemoAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineMemoAccessible(LineMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // Each interface is a base class with its own address inside the object, so Qt must get the
    // pointer after the cast and not a plain this.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return memo()->toPlainText();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        // Loads the text as a whole and so drops the undo history, unlike replaceText().
        if (kind == QAccessible::Value)
            memo()->setPlainText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // Selection: none, or one from the anchor to the cursor.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Both offsets are already 0 here, so an unknown index or a missing selection reads as an
        // empty range.
        if (index != 0 || !memo()->hasSelection())
            return;
        *startOffset = memo()->offsetOf(memo()->selectionStart());
        *endOffset = memo()->offsetOf(memo()->selectionEnd());
    }
    int selectionCount() const override { return memo()->hasSelection() ? 1 : 0; }
    // The memo holds a single selection, so adding one replaces the present one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        // Moving the cursor to where it already stands pulls the anchor to it, which ends the
        // selection without moving the cursor.
        if (index == 0)
            memo()->moveCursor(memo()->cursor_, false);
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0)
            return;
        // The anchor is set first because moveCursor() announces the selection from both ends. An
        // end offset before the start gives a selection with the cursor at its front.
        memo()->anchor_ = memo()->placeOf(startOffset);
        memo()->moveCursor(memo()->placeOf(endOffset), true);
    }

    int cursorPosition() const override { return memo()->offsetOf(memo()->cursor_); }
    void setCursorPosition(int position) override { memo()->moveCursor(memo()->placeOf(position), false); }

    QString text(int startOffset, int endOffset) const override {
        const std::string& all = memo()->text_.text();
        const auto [from, to] = range(startOffset, endOffset);
        // range() has put the offsets in order, so the unsigned length cannot wrap below zero.
        return toQt(std::string_view(all).substr(from, to - from));
    }
    int characterCount() const override { return static_cast<int>(memo()->text_.text().size()); }

    // On the screen, as assistive technology measures.
    QRect characterRect(int offset) const override {
        const LineMemo* m = memo();
        const LineMemo::Place place = m->placeOf(offset);
        const QString line = m->shown(place.line);
        const QFontMetrics metrics = m->fontMetrics();
        const int x = m->textLeft() + metrics.horizontalAdvance(line.left(place.column));
        // At the end of a line there is no character to measure, so an average width stands in.
        const int width = place.column < line.size() ? metrics.horizontalAdvance(line.at(place.column))
                                                     : metrics.averageCharWidth();
        const auto row = static_cast<qint64>(place.line) - m->verticalScrollBar()->value();
        const QRect inViewport(x, static_cast<int>(row * m->lineHeight()), width, m->lineHeight());
        return QRect(m->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const LineMemo* m = memo();
        const QPoint inViewport = m->viewport()->mapFromGlobal(point);
        // placeAt() would pull an outside point to the nearest text, so such points are turned
        // away first.
        if (!m->viewport()->rect().contains(inViewport))
            return -1;
        return m->offsetOf(m->placeAt(inViewport));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The start is brought into view last, so it wins when the two places do not fit together.
        memo()->ensureVisible(memo()->placeOf(endIndex));
        memo()->ensureVisible(memo()->placeOf(startIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // One font, one colour: the whole text is one run.
        *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
        *endOffset = *startOffset < 0 ? -1 : characterCount();
        return {};
    }

    // Edits as typing makes them, so the memo's undo takes them back.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        LineMemo* m = memo();
        const auto [from, to] = range(startOffset, endOffset);
        // Turns the range into the selection and lets the normal editing methods work on it, which
        // puts the change into the undo history. Both places must be found before the text
        // changes, since offsets shift with it.
        m->anchor_ = m->placeOf(static_cast<int>(from));
        m->cursor_ = m->placeOf(static_cast<int>(to));
        if (text.isEmpty())
            m->removeSelection();
        else
            m->insertText(text);
        m->anchor_ = m->cursor_;
        m->ensureCursorVisible();
        m->tellCursor();
    }

private:
    // The factory below makes this object for a LineMemo only, which is what the cast relies on.
    LineMemo* memo() const { return static_cast<LineMemo*>(widget()); }
    // Offsets held to the text, in order.
    std::pair<std::size_t, std::size_t> range(int startOffset, int endOffset) const {
        const auto size = static_cast<qint64>(memo()->text_.text().size());
        qint64 from = std::clamp<qint64>(startOffset, 0, size);
        // A negative end means the end of the text. With 10 characters, 4 and -1 give 4 to 10,
        // while 7 and 3 are swapped to give 3 to 7.
        qint64 to = endOffset < 0 ? size : std::clamp<qint64>(endOffset, 0, size);
        if (to < from)
            std::swap(from, to);
        return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
    }
};

namespace {

QAccessibleInterface* accessibleLineMemo(const QString& className, QObject* object) {
    if (className == QLatin1String("toolkit::LineMemo") && object && object->isWidgetType())
        return new LineMemoAccessible(static_cast<LineMemo*>(object));
    // Null leaves objects of other classes to Qt's other factories.
    return nullptr;
}

} // namespace

LineMemo::LineMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    // The static is initialised once in the process, so further memos do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleLineMemo);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    // Typed text is taken from key presses in keyPressEvent(), so input methods are turned off.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
}

QString LineMemo::toPlainText() const {
    return toQt(text_.text());
}

void LineMemo::setPlainText(const QString& text) {
    text_.clear();
    // Cursor and anchor must go back to the start before insertText(), which would otherwise try
    // to remove the old selection from the emptied text.
    cursor_ = anchor_ = {};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // insertText() brings the line ends to LF, but it also records an edit and leaves the cursor
    // at the end. The lines after it put both right, so undo cannot go back past a load.
    insertText(text);
    cursor_ = anchor_ = {};
    forgetEdits();
    // insertText() has already signalled once, so a load sends textChanged twice, the second time
    // with the cursor at the start.
    changed();
}

void LineMemo::clear() {
    setPlainText(QString());
}

std::vector<std::string> LineMemo::lines() const {
    std::vector<std::string> lines;
    // An empty memo still holds one empty line, but callers get no lines at all.
    if (isEmpty())
        return lines;
    lines.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i)
        lines.emplace_back(text_.line(i));
    return lines;
}

void LineMemo::appendPlainText(const QString& text) {
    // Each piece between LFs becomes a line. Added to a memo with text, "a\nb" gives two lines,
    // and "a\n" gives "a" and an empty line.
    const std::string core = fromQt(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = core.find('\n', start);
        appendLine(core.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

void LineMemo::appendLine(std::string_view line) {
    // Whether the view follows the end must be settled while the bar still matches the text. Once
    // the ranges are stale the bar lags behind, so in a burst of lines the first answer stands
    // until syncScrollRanges() uses it.
    if (!rangesStale_)
        followEnd_ = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    if (isEmpty()) {
        // The single empty line is overwritten, as appending would leave it as a blank first line.
        replaceLines(0, 1, {std::string(line)}, {std::string()});
        // The replacement above records no undo, so older records would no longer fit the text.
        forgetEdits();
    } else {
        // The end is taken before the append, because the announced change starts there with the
        // LF that joins the new line to the old text.
        const std::size_t end = text_.text().size();
        text_.append(line); // earlier edits keep their lines
        if (announcing())
            tellReplaced(end, {}, "\n" + std::string(line));
    }
    changed();
}

int LineMemo::offsetOf(Place place) const {
    return static_cast<int>(text_.start(place.line) + static_cast<std::size_t>(place.column));
}

LineMemo::Place LineMemo::placeOf(int offset) const {
    // Offsets outside the text are held to its nearest end, so callers may pass on what a screen
    // reader sends.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(offset, 0)), text_.text().size());
    const std::size_t line = text_.lineOf(at);
    return {line, static_cast<qsizetype>(at - text_.start(line))};
}

bool LineMemo::announcing() {
    return QAccessible::isActive();
}

void LineMemo::tellReplaced(std::size_t offset, const std::string& removed, const std::string& inserted) {
    if (!announcing())
        return;
    QAccessibleTextUpdateEvent event(this, static_cast<int>(offset), toQt(removed), toQt(inserted));
    QAccessible::updateAccessibility(&event);
}

void LineMemo::tellCursor() {
    if (!announcing())
        return;
    QAccessibleTextCursorEvent cursor(this, offsetOf(cursor_));
    QAccessible::updateAccessibility(&cursor);
    const int start = offsetOf(selectionStart()), end = offsetOf(selectionEnd());
    QAccessibleTextSelectionEvent selection(this, hasSelection() ? start : -1, hasSelection() ? end : -1);
    // The event takes the end of the selection for the cursor, which does not hold for a selection
    // made backwards.
    selection.setCursorPosition(offsetOf(cursor_));
    QAccessible::updateAccessibility(&selection);
}

namespace {

// An LF goes between lines but not after the last, which matches how offsets count the whole text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace

// Swaps lines without touching the undo history, which edit() and revert() keep around it.
// `before` must hold the lines being replaced, as they are gone from the text by the time they are
// announced.
void LineMemo::replaceLines(std::size_t first, std::size_t count, const std::vector<std::string>& lines,
                            const std::vector<std::string>& before) {
    const std::size_t offset = text_.start(first);
    text_.replace(first, count, lines);
    // tellReplaced() makes this check too, but here it also saves joining the lines when nobody
    // listens.
    if (announcing())
        tellReplaced(offset, joined(before), joined(lines));
}

QString LineMemo::shown(std::size_t line) const {
    return toQt(text_.line(line));
}

void LineMemo::store(std::size_t line, const QString& text) {
    edit(line, 1, {fromQt(text)});
}

void LineMemo::edit(std::size_t first, std::size_t count, std::vector<std::string> lines) {
    Edit undo{first, lines.size(), {}, cursor_};
    undo.lines.reserve(count);
    for (std::size_t i = first; i < first + count; ++i)
        undo.lines.emplace_back(text_.line(i));
    replaceLines(first, count, lines, undo.lines);
    undone_.push_back(std::move(undo));
    // Redo records name lines of the text as it was before this edit, so they cannot be used after
    // it.
    redone_.clear();
}

// Serves undo and redo alike: it takes the newest record from one history, puts its lines back and
// adds the opposite record to the other. Undoing the split of a line swaps two lines for one and
// leaves a record with count 1 and the two lines.
void LineMemo::revert(std::vector<Edit>& from, std::vector<Edit>& to) {
    if (from.empty())
        return;
    Edit back = std::move(from.back());
    from.pop_back();
    Edit opposite{back.first, back.lines.size(), {}, cursor_};
    for (std::size_t i = back.first; i < back.first + back.count; ++i)
        opposite.lines.emplace_back(text_.line(i));
    replaceLines(back.first, back.count, back.lines, opposite.lines);
    to.push_back(std::move(opposite));
    // A record keeps the cursor but no anchor, so no selection comes back.
    cursor_ = anchor_ = clamped(back.cursor);
    changed();
    ensureCursorVisible();
}

void LineMemo::undo() {
    revert(undone_, redone_);
}

void LineMemo::redo() {
    revert(redone_, undone_);
}

void LineMemo::forgetEdits() {
    undone_.clear();
    redone_.clear();
}

LineMemo::Place LineMemo::clamped(Place place) const {
    // The line is settled first because it sets the limit for the column. Taking 1 from the size
    // relies on the text having at least one line.
    place.line = std::min(place.line, text_.size() - 1);
    place.column = std::clamp<qsizetype>(place.column, 0, shown(place.line).size());
    return place;
}

QString LineMemo::selectedText() const {
    const Place from = selectionStart(), to = selectionEnd();
    if (from.line == to.line)
        return shown(from.line).mid(from.column, to.column - from.column);
    // From column 1 of "abc" over "de" to column 2 of "fgh" this gives "bc", "de" and "fg", joined
    // by LF.
    QString text = shown(from.line).mid(from.column);
    for (std::size_t line = from.line + 1; line < to.line; ++line)
        text += u'\n' + shown(line);
    return text + u'\n' + shown(to.line).left(to.column);
}

void LineMemo::removeSelection() {
    if (!hasSelection())
        return;
    const Place from = selectionStart(), to = selectionEnd();
    // What stands before the selection is joined to what stands after it, so all lines touched
    // make one edit. From column 1 of "abc" to column 2 of "def" this leaves "af".
    const QString joined = shown(from.line).left(from.column) + shown(to.line).mid(to.column);
    edit(from.line, to.line - from.line + 1, {fromQt(joined)});
    // The start of the selection is still a valid place after the removal, while its end may be
    // gone.
    cursor_ = anchor_ = from;
    changed();
}

void LineMemo::insertText(const QString& text) {
    // The selection is removed as an edit of its own, so text put over a selection takes two undo
    // steps.
    removeSelection();
    QString normal = text;
    // CR LF pairs must go first, or each would turn into two line breaks.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    const QStringList pieces = normal.split(u'\n');
    const QString line = shown(cursor_.line);
    // The rest of the line moves behind the last piece. Putting "x\ny" into the middle of "ab"
    // gives "ax" and "yb", with the cursor at column 1 of the second line.
    const QString tail = line.mid(cursor_.column);
    if (pieces.size() == 1) {
        store(cursor_.line, line.left(cursor_.column) + pieces.front() + tail);
        cursor_.column += pieces.front().size();
    } else {
        std::vector<std::string> made;
        made.reserve(static_cast<std::size_t>(pieces.size()));
        made.push_back(fromQt(line.left(cursor_.column) + pieces.front()));
        for (qsizetype i = 1; i < pieces.size(); ++i)
            made.push_back(fromQt(i + 1 == pieces.size() ? pieces[i] + tail : pieces[i]));
        // edit() records the cursor for undo, so the cursor may move only after it.
        edit(cursor_.line, 1, std::move(made));
        cursor_.line += static_cast<std::size_t>(pieces.size()) - 1;
        cursor_.column = pieces.back().size();
    }
    anchor_ = cursor_;
    changed();
}

void LineMemo::moveCursor(Place to, bool select) {
    cursor_ = clamped(to);
    // When selecting, the anchor stays and the selection stretches from it to the cursor.
    if (!select)
        anchor_ = cursor_;
    ensureCursorVisible();
    viewport()->update();
    tellCursor();
}

// Compares the key with the platform's own sequences for moving and selecting, works out the
// target place and hands it to moveCursor(). False means the key is no move, so the caller can try
// other uses.
bool LineMemo::moveByKey(QKeyEvent* event) {
    struct Move {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        int kind;
    };
    enum { Left, Right, WordLeft, WordRight, Up, Down, PageUp, PageDown, Home, End, Top, Bottom };
    static const Move moves[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Left},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Right},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, WordLeft},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, WordRight},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Up},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Down},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, PageUp},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, PageDown},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Home},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, End},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Top},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Bottom},
    };
    for (const Move& move : moves) {
        const bool select = event->matches(move.select);
        if (!select && !event->matches(move.move))
            continue;
        Place to = cursor_;
        const QString line = shown(to.line);
        // At least one line, so the page keys still move in a view lower than a line.
        const std::size_t page = static_cast<std::size_t>(std::max(1, viewport()->height() / lineHeight()));
        switch (move.kind) {
        case Left:
            // At column 0 the cursor goes to the end of the line above, and at the start of the
            // text it stays.
            if (to.column > 0)
                --to.column;
            else if (to.line > 0)
                to = {to.line - 1, shown(to.line - 1).size()};
            break;
        case Right:
            if (to.column < line.size())
                ++to.column;
            else if (to.line + 1 < text_.size())
                to = {to.line + 1, 0};
            break;
        case WordLeft:
            // Crossing a line break is a whole step, so a word move never passes a line end and a
            // word at once.
            if (to.column == 0 && to.line > 0) {
                to = {to.line - 1, shown(to.line - 1).size()};
                break;
            }
            // Skips back over other characters first and then over the word. From the end of "a
            // foo, " the cursor passes the space and the comma and stops at column 2.
            while (to.column > 0 && !isWordCharacter(line[to.column - 1]))
                --to.column;
            while (to.column > 0 && isWordCharacter(line[to.column - 1]))
                --to.column;
            break;
        case WordRight:
            if (to.column == line.size() && to.line + 1 < text_.size()) {
                to = {to.line + 1, 0};
                break;
            }
            // The order is the reverse of a move to the left, so the cursor lands at the start of
            // the next word: from column 0 of "foo, bar" it goes to column 5.
            while (to.column < line.size() && isWordCharacter(line[to.column]))
                ++to.column;
            while (to.column < line.size() && !isWordCharacter(line[to.column]))
                ++to.column;
            break;
        case Up:
            // The column may lie past the end of the new line. moveCursor() draws it in, and the
            // wider column is not remembered for the next move.
            to.line = to.line > 0 ? to.line - 1 : 0;
            break;
        case Down:
            to.line = std::min(to.line + 1, text_.size() - 1);
            break;
        case PageUp:
            // The line is compared before the subtraction, as an unsigned line number would wrap
            // below zero.
            to.line = to.line > page ? to.line - page : 0;
            break;
        case PageDown:
            to.line = std::min(to.line + page, text_.size() - 1);
            break;
        case Home:
            to.column = 0;
            break;
        case End:
            to.column = line.size();
            break;
        case Top:
            to = {};
            break;
        case Bottom:
            to = {text_.size() - 1, shown(text_.size() - 1).size()};
            break;
        }
        moveCursor(to, select);
        return true;
    }
    return false;
}

void LineMemo::copy() const {
    // Without a selection the clipboard keeps what it had.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void LineMemo::cut() {
    // Copying must come first, since the removal ends the selection.
    copy();
    removeSelection();
    ensureCursorVisible();
}

void LineMemo::paste() {
    insertText(QApplication::clipboard()->text());
    ensureCursorVisible();
}

void LineMemo::selectAll() {
    // The ends are set here and not through moveCursor(), which would scroll the view to the end
    // of the text.
    anchor_ = {};
    cursor_ = {text_.size() - 1, shown(text_.size() - 1).size()};
    viewport()->update();
    tellCursor();
}

void LineMemo::changed() {
    // Only the first change since the last sync queues the work, so a burst of appended lines
    // costs one range update and one repaint.
    if (!rangesStale_) {
        rangesStale_ = true;
        // The bars are set before the next paint, so they show with the lines.
        QMetaObject::invokeMethod(this, [this] { syncScrollRanges(); }, Qt::QueuedConnection);
        viewport()->update();
    }
    tellCursor();
    emit textChanged();
}

int LineMemo::lineHeight() const {
    // At least 1, because the row counts divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int LineMemo::textLeft() const {
    // Falls below zero once the view is scrolled past the margin: with the bar at 20, the text
    // starts at -16.
    return kMargin - horizontalScrollBar()->value();
}

void LineMemo::syncScrollRanges() {
    // The queued call often comes after a paint or a cursor move has done the work, and then has
    // nothing left to do.
    if (!rangesStale_)
        return;
    rangesStale_ = false;
    const int rows = std::max(1, viewport()->height() / lineHeight());
    const auto count = static_cast<qint64>(text_.size());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(rows);
    // The vertical bar counts lines, and its maximum puts the last line at the foot of the view:
    // 100 lines in 30 rows give 0 to 70. The count is held to INT_MAX because scroll bars take an
    // int.
    vertical->setRange(0, static_cast<int>(std::clamp<qint64>(count - rows, 0, INT_MAX)));
    // This must come after setRange(), as the old maximum would stop the view short of the new
    // lines.
    if (followEnd_)
        vertical->setValue(vertical->maximum());
    followEnd_ = false;

    // The line with the most bytes stands for the widest: measuring every line would lay them all out.
    const int width = fontMetrics().horizontalAdvance(shown(text_.longest())) + 2 * kMargin +
                      2 * fontMetrics().averageCharWidth();
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    // The horizontal bar counts pixels. A text that fits gives a range of 0, so the view goes back
    // to the left edge.
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
}

void LineMemo::ensureCursorVisible() {
    ensureVisible(cursor_);
}

void LineMemo::ensureVisible(Place place) {
    place = clamped(place);
    // The ranges must be current, or setValue() would be held to the range of an earlier text.
    syncScrollRanges();
    QScrollBar* vertical = verticalScrollBar();
    const int rows = std::max(1, viewport()->height() / lineHeight());
    const auto line = static_cast<qint64>(place.line);
    if (line < vertical->value())
        vertical->setValue(static_cast<int>(line));
    else if (line >= vertical->value() + rows)
        vertical->setValue(static_cast<int>(line - rows + 1));
    const int x = fontMetrics().horizontalAdvance(shown(place.line).left(place.column)) + kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    // Sideways the view jumps further, so typing at the edge does not scroll with each character.
    // In a view 300 pixels wide it aims to put the place 100 pixels from the left edge when
    // scrolling left, and 200 when scrolling right.
    if (x < horizontal->value())
        horizontal->setValue(std::max(0, x - viewport()->width() / 3));
    else if (x > horizontal->value() + viewport()->width() - kMargin)
        horizontal->setValue(x - viewport()->width() * 2 / 3);
}

LineMemo::Place LineMemo::placeAt(QPoint point) const {
    // A point above the view counts as its first row and one below the text as the last line, so
    // the result is a valid line.
    const qint64 row = std::max(0, point.y()) / lineHeight() + static_cast<qint64>(verticalScrollBar()->value());
    Place place;
    place.line = static_cast<std::size_t>(std::min<qint64>(row, static_cast<qint64>(text_.size()) - 1));
    const QString line = shown(place.line);
    const QFontMetrics metrics = fontMetrics();
    const int x = point.x() - textLeft();
    // The first column whose left edge lies past the point's middle of a character.
    qsizetype low = 0, high = line.size();
    // A binary search measures only a few prefixes of a long line. A character counts as passed
    // once the point reaches its middle: with characters 10 pixels wide, x 14 gives column 1 and x
    // 15 gives column 2.
    while (low < high) {
        // Rounding up makes low move on each hit. Rounded down, the loop would never end with high
        // at low + 1.
        const qsizetype middle = (low + high + 1) / 2;
        const int left = metrics.horizontalAdvance(line.left(middle - 1));
        const int right = metrics.horizontalAdvance(line.left(middle));
        if ((left + right) / 2 <= x)
            low = middle;
        else
            high = middle - 1;
    }
    place.column = low;
    return place;
}

void LineMemo::paintEvent(QPaintEvent*) {
    // This comes first because the bar's value decides which lines are drawn.
    syncScrollRanges();
    QPainter painter(viewport());
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    // One more row covers a line partly cut off at the foot.
    const std::size_t rows = static_cast<std::size_t>(viewport()->height() / height) + 1;
    const std::size_t last = std::min(text_.size(), first + rows);
    const Place from = selectionStart(), to = selectionEnd();
    const int left = textLeft();
    for (std::size_t line = first; line < last; ++line) {
        const int top = static_cast<int>(line - first) * height;
        const QString text = shown(line);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(left, top + metrics.ascent(), text);
        // The selected part is painted over the plain line. The first line is covered from the
        // start column, the last up to the end column, and lines between them in full.
        if (hasSelection() && line >= from.line && line <= to.line) {
            const qsizetype start = line == from.line ? from.column : 0;
            const qsizetype end = line == to.line ? to.column : text.size();
            const int x = left + metrics.horizontalAdvance(text.left(start));
            int width = metrics.horizontalAdvance(text.mid(start, end - start));
            if (line != to.line)
                width += metrics.averageCharWidth(); // the line break is selected too
            painter.fillRect(QRect(x, top, width, height), palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(x, top + metrics.ascent(), text.mid(start, end - start));
        }
        // The cursor is drawn after the selection, so the highlight does not cover it.
        if (cursorShown_ && line == cursor_.line) {
            const int x = left + metrics.horizontalAdvance(text.left(cursor_.column));
            painter.setPen(palette().color(QPalette::Text));
            painter.drawLine(x, top, x, top + height - 1);
        }
    }
}

void LineMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Bars coming or going change the rows shown; a view at the last line stays there.
    followEnd_ = followEnd_ || verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    // A new size changes the rows per page although the text is the same, so the ranges are marked
    // stale to make the sync do its work at once.
    rangesStale_ = true;
    syncScrollRanges();
}

void LineMemo::scrollContentsBy(int, int) {
    // The vertical bar moves in lines and not pixels, so the view is drawn anew rather than
    // shifted by the given distances.
    viewport()->update();
}

bool LineMemo::event(QEvent* event) {
    // Typing and editing keys, undo and redo included, belong to the memo, not to the window's
    // shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool editing = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                             key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
                             key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                             key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                             key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                             key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                             key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
                             key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                             (!key->text().isEmpty() && key->text().front().isPrint() &&
                              !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (editing) {
            // Once this is accepted, Qt sends the key as a normal key press, which keyPressEvent()
            // handles.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void LineMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo))
        redo();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (moveByKey(event))
        return;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertText(QStringLiteral("\n"));
        ensureCursorVisible();
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Without a selection, the neighbouring character or line break is selected first, so
        // removeSelection() does all the deleting. At the start or end of the text the anchor
        // stays on the cursor and nothing is removed.
        if (!hasSelection()) {
            const bool back = event->key() == Qt::Key_Backspace;
            Place other = cursor_;
            if (back && other.column > 0)
                --other.column;
            else if (back && other.line > 0)
                other = {other.line - 1, shown(other.line - 1).size()};
            else if (!back && other.column < shown(other.line).size())
                ++other.column;
            else if (!back && other.line + 1 < text_.size())
                other = {other.line + 1, 0};
            anchor_ = other;
        }
        removeSelection();
        ensureCursorVisible();
    } else if (!event->text().isEmpty() && event->text().front().isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        insertText(event->text());
        ensureCursorVisible();
    } else {
        // Keys without a use here go to the base class, which may scroll or leave them to the
        // parent.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void LineMemo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // With Shift the anchor stays where it was, so the click stretches the selection to the point.
    moveCursor(placeAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineMemo::mouseMoveEvent(QMouseEvent* event) {
    // The anchor set by the press stays, so dragging selects from there.
    if (event->buttons() & Qt::LeftButton)
        moveCursor(placeAt(event->position().toPoint()), true);
}

void LineMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const Place at = placeAt(event->position().toPoint());
    const QString line = shown(at.line);
    Place start = at, end = at;
    // Grows both ways from the place clicked: column 5 of "foo.bar" gives columns 4 to 7. With no
    // word character on either side, the ends stay equal and nothing is selected.
    while (start.column > 0 && isWordCharacter(line[start.column - 1]))
        --start.column;
    while (end.column < line.size() && isWordCharacter(line[end.column]))
        ++end.column;
    anchor_ = start;
    moveCursor(end, true);
}

void LineMemo::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives on the stack, which works because exec() returns only after it has closed.
    QMenu menu(this);
    menu.addAction(tr("&Undo"), this, &LineMemo::undo)->setEnabled(!undone_.empty());
    menu.addAction(tr("&Redo"), this, &LineMemo::redo)->setEnabled(!redone_.empty());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, &LineMemo::cut)->setEnabled(hasSelection());
    menu.addAction(tr("&Copy"), this, &LineMemo::copy)->setEnabled(hasSelection());
    menu.addAction(tr("&Paste"), this, &LineMemo::paste)->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &LineMemo::selectAll);
    menu.exec(event->globalPos());
}

void LineMemo::focusInEvent(QFocusEvent* event) {
    // The cursor is drawn only while the memo has the focus, and it takes a repaint to show or
    // hide it.
    cursorShown_ = true;
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void LineMemo::focusOutEvent(QFocusEvent* event) {
    cursorShown_ = false;
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

} // namespace toolkit
