#pragma once

#include "toolkit/LineText.h"

#include <QAbstractScrollArea>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A multi-line text kept in the core's bytes (Windows-1252), one piece with
// where each line starts. Appending a hundred thousand lines costs little more than
// the lines themselves: nothing is laid out until it is painted, and only the
// lines on screen are. It edits like a plain memo: typing, Return, Backspace,
// Delete, the cursor keys (with Shift to select), Home and End, page keys,
// Ctrl+A, copy, cut and paste, undo and redo of typing (Ctrl+Z, Ctrl+Y), the
// mouse to place the cursor and select. Lines appended by the program and a
// text set anew are not typing: they are not undone.
class LineMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LineMemo(QWidget* parent = nullptr);

    // The text with lines separated by LF, as a memo shows it.
    QString toPlainText() const;
    void setPlainText(const QString& text);
    void clear();

    // Adds `text` (LF-separated) as lines of their own after the last line; into
    // an empty memo, as its first lines.
    void appendPlainText(const QString& text);
    // The same for one line of core text; the cheap way to add many.
    void appendLine(std::string_view line);

    // The lines in the core's bytes; an empty memo has none.
    std::vector<std::string> lines() const;
    std::size_t lineCount() const { return isEmpty() ? 0 : text_.size(); }
    bool isEmpty() const { return text_.text().empty(); }

signals:
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;

private:
    friend class LineMemoAccessible;

    struct Place {
        std::size_t line = 0;
        qsizetype column = 0; // in the shown (UTF-16) text of the line
        friend bool operator==(const Place&, const Place&) = default;
        friend auto operator<=>(const Place&, const Place&) = default;
    };

    // One edit: `count` lines from `first` on replaced `lines`; the cursor
    // stood at `cursor` before.
    struct Edit {
        std::size_t first = 0;
        std::size_t count = 0;
        std::vector<std::string> lines;
        Place cursor;
    };
    // Replaces lines as typing does, so that undo can put them back.
    void edit(std::size_t first, std::size_t count, std::vector<std::string> lines);
    // Replaces lines (`before` holds them) and tells assistive technology.
    void replaceLines(std::size_t first, std::size_t count, const std::vector<std::string>& lines,
                      const std::vector<std::string>& before);
    // Offsets in the whole text, lines joined by LF, one character a byte.
    int offsetOf(Place place) const;
    Place placeOf(int offset) const;
    // Tell assistive technology what changed, when one listens.
    void tellReplaced(std::size_t offset, const std::string& removed, const std::string& inserted);
    void tellCursor();
    // Only while assistive technology listens are changes worked out and announced.
    static bool announcing();
    // Takes the last edit of `from` back, keeping its opposite in `to`.
    void revert(std::vector<Edit>& from, std::vector<Edit>& to);
    void forgetEdits();

    QString shown(std::size_t line) const;
    void store(std::size_t line, const QString& text);
    Place clamped(Place place) const;
    bool hasSelection() const { return anchor_ != cursor_; }
    Place selectionStart() const { return std::min(anchor_, cursor_); }
    Place selectionEnd() const { return std::max(anchor_, cursor_); }
    QString selectedText() const;
    void removeSelection();
    void insertText(const QString& text);
    void moveCursor(Place to, bool select);
    bool moveByKey(QKeyEvent* event);
    void copy() const;
    void cut();
    void paste();
    void selectAll();
    void undo();
    void redo();

    // Lines changed: the scroll ranges and the picture are brought up to date
    // when next painted or asked.
    void changed();
    void syncScrollRanges();
    void ensureCursorVisible();
    void ensureVisible(Place place);
    int lineHeight() const;
    int textLeft() const;
    Place placeAt(QPoint point) const;

    LineText text_;
    std::vector<Edit> undone_;
    std::vector<Edit> redone_;
    Place cursor_;
    Place anchor_;
    bool rangesStale_ = false;
    // Lines appended while the view showed the last line keep it shown.
    bool followEnd_ = false;
    bool cursorShown_ = false;
};

} // namespace toolkit
