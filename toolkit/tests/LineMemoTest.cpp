// The line memo edited with real keys and the mouse, as a map maker edits a
// star script before saving it.
#include "toolkit/LineMemo.h"
#include "toolkit/LineText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace toolkit {
namespace {

// Gives each test a fresh memo that is shown and has been asked to take the focus. The helpers
// send key events straight to it, so a test reads as a sequence of keystrokes followed by the text
// they should leave.
class LineMemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        memo.resize(300, 120);
        memo.show();
        memo.activateWindow();
        memo.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    void type(const QString& text) { QTest::keyClicks(&memo, text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&memo, key, modifiers);
    }

    LineMemo memo;
};

// Every line stays where the text says after lines are replaced by more,
// fewer or as many, at the start, the middle and the end.
TEST(LineText, LinesFollowTheTextThroughReplacements) {
    struct Case {
        std::size_t first, count;
        std::vector<std::string> lines;
        std::string text;
    };
    // Each case replaces `count` lines from `first` in a, b, c, d. With {0, 1, {"p", "q", ""}}
    // only "a" goes and three lines come, the last one empty, so a blank line stands before "b".
    // Replacing all four by one empty line leaves the empty text.
    const std::vector<Case> cases{
        {1, 1, {"BB"}, "a\nBB\nc\nd"},
        {1, 2, {"x"}, "a\nx\nd"},
        {0, 1, {"p", "q", ""}, "p\nq\n\nb\nc\nd"},
        {3, 1, {"", "end"}, "a\nb\nc\n\nend"},
        {0, 4, {""}, ""},
    };
    for (const Case& c : cases) {
        LineText text;
        // A new LineText already holds one empty line; replacing that line, rather than appending,
        // keeps a blank line from standing before "a".
        text.replace(0, 1, {"a", "b", "c", "d"});
        text.replace(c.first, c.count, c.lines);
        EXPECT_EQ(text.text(), c.text);
        // Joining the lines one by one tests where each line is taken to start and end, which the
        // whole text alone would not show.
        std::string joined;
        for (std::size_t i = 0; i < text.size(); ++i)
            joined += (i ? "\n" : "") + std::string(text.line(i));
        EXPECT_EQ(joined, c.text) << c.first << "," << c.count;
    }
    LineText grown;
    grown.append("long line");
    grown.append("x");
    EXPECT_EQ(grown.size(), 3u);
    EXPECT_EQ(grown.longest(), 1u);
}

TEST_F(LineMemoTest, AppendedLinesAreTheTextAndItsLines) {
    // A memo with no text reports no lines at all, not one empty line, and the first append below
    // leaves no blank line in front.
    EXPECT_TRUE(memo.lines().empty());
    memo.appendPlainText("first");
    memo.appendLine("caf\xE9"); // core text is Windows-1252
    memo.appendPlainText("two\nlines");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("first\ncafé\ntwo\nlines"));
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"first", "caf\xE9", "two", "lines"}));
    memo.clear();
    EXPECT_TRUE(memo.lines().empty());
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    // CR LF counts as one line end and a lone CR as another, so three lines come out with no empty
    // one between them.
    memo.setPlainText("a\r\nb\rc");
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LineMemoTest, TypingReturnBackspaceAndDeleteAcrossLines) {
    type("abc");
    key(Qt::Key_Return);
    type("de");
    EXPECT_EQ(memo.toPlainText(), "abc\nde");
    // Home puts the cursor before "de", so Backspace removes the line break and leaves the cursor
    // after "abc". Left then moves it before "c", which Delete takes.
    key(Qt::Key_Home);
    key(Qt::Key_Backspace); // joins the lines
    EXPECT_EQ(memo.toPlainText(), "abcde");
    key(Qt::Key_Left);
    key(Qt::Key_Delete); // the character after the cursor
    EXPECT_EQ(memo.toPlainText(), "abde");
    key(Qt::Key_End);
    // Two Returns and "x" make the lines "abde", "" and "x". Up lands on the empty one, where
    // Delete has only the line break to remove.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("x");
    key(Qt::Key_Up);
    key(Qt::Key_Delete); // the empty middle line goes
    EXPECT_EQ(memo.toPlainText(), "abde\nx");
}

TEST_F(LineMemoTest, ShiftSelectsAndTheClipboardCopiesCutsAndPastes) {
    memo.setPlainText("one\ntwo\nthree");
    // The cursor starts at the top, so Right puts the selection's fixed end after "o". Shift+Down
    // and Shift+Right carry the other end to after "tw". Cutting joins what is left of both lines,
    // "o" and "o", into "oo".
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier); // "ne\ntw"
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ne\ntw");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), "oo\nthree");
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), "oo\nthreene\ntw");
    key(Qt::Key_A, Qt::ControlModifier);
    type("z");
    EXPECT_EQ(memo.toPlainText(), "z");
}

// Ctrl+Z and Ctrl+Y take typing back and do it again in the memo, and never
// reach the window's own undo while the memo has the keyboard.
TEST(LineMemoUndo, TypingGoesBackAndComesAgainAndTheWindowNeverSeesTheKeys) {
    QWidget window;
    auto* memo = new LineMemo(&window);
    memo->resize(300, 120);
    int windowUndos = 0;
    // Shortcuts on the window would take these keys if the memo let them pass, and the counter
    // would show it.
    for (const QKeySequence::StandardKey keys : {QKeySequence::Undo, QKeySequence::Redo}) {
        auto* shortcut = new QShortcut(keys, &window);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++windowUndos; });
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    memo->setFocus();
    memo->appendPlainText("kept"); // appended by the program: not undone
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier); // "\nab" selected
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText(), "kept");
    // The deletion was one step, so the first undo brings back all of "\nab". Each typed character
    // and the Return are steps of their own. The fifth undo finds nothing left and must leave the
    // appended "kept" alone.
    const std::vector<QString> back{"kept\nab", "kept\na", "kept\n", "kept", "kept"};
    for (const QString& expected : back) {
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), expected);
    }
    // Two redos bring back the Return and the "a". The "b" and the deletion are still waiting to
    // be redone when "!" is typed, which drops them, so the next Ctrl+Y changes nothing.
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "kept\na");
    QTest::keyClicks(memo, "!"); // typing anew forgets what was undone
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "kept\na!");
    EXPECT_EQ(windowUndos, 0);
}

TEST_F(LineMemoTest, AClickPlacesTheCursorAndADoubleClickSelectsAWord) {
    memo.setPlainText("alpha beta\ngamma");
    // Line spacing turns a line number into a height: half of it is the middle of the first line,
    // one and a half the middle of the second.
    const int line = memo.fontMetrics().lineSpacing();
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(250, line + line / 2)); // past the end of line 2
    type("!");
    EXPECT_EQ(memo.toPlainText(), "alpha beta\ngamma!");
    // Measured with the memo's own font, so the double click lands in "beta" whatever font is in
    // use. Typing "B" then replaces the whole selected word.
    const int x = 4 + memo.fontMetrics().horizontalAdvance("alpha b");
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, QPoint(x, line / 2));
    type("B");
    EXPECT_EQ(memo.toPlainText(), "alpha B\ngamma!");
}

TEST_F(LineMemoTest, LinesAppendedAtTheEndKeepTheLastLineInView) {
    for (int i = 0; i < 1000; ++i)
        memo.appendLine("line " + std::to_string(i));
    memo.repaint();
    QScrollBar* bar = memo.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 900);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Appending follows the end only while the view is already there; from the top, one more line
    // must not move the bar.
    bar->setValue(0);
    memo.appendLine("more");
    memo.repaint();
    EXPECT_EQ(bar->value(), 0); // scrolled away by the user: stays there
}

TEST_F(LineMemoTest, FinderSeesAnEditableTextWithItsValue) {
    memo.setPlainText("x = 1");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&memo);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_EQ(face->text(QAccessible::Value), "x = 1");
}

TEST_F(LineMemoTest, AScreenReaderReadsMovesThroughAndEditsTheText) {
    memo.setPlainText("asteroidAdd(1,2)\nlocal caf\u00e9Star\nend");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&memo);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    QAccessibleEditableTextInterface* editable = face->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);
    EXPECT_TRUE(face->state().multiLine);
    EXPECT_TRUE(face->state().editable);

    // Reading: the whole text, a range, a line and a word around an offset.
    EXPECT_EQ(text->characterCount(), 35);
    EXPECT_EQ(text->text(0, text->characterCount()), memo.toPlainText());
    EXPECT_EQ(text->text(17, 31), QString::fromUtf8("local caf\u00e9Star"));
    int start = -1, end = -1;
    // A line includes its break, so the end offset is 32, one more than the 31 that ends the range
    // read above.
    EXPECT_EQ(text->textAtOffset(20, QAccessible::LineBoundary, &start, &end),
              QString::fromUtf8("local caf\u00e9Star\n"));
    EXPECT_EQ(start, 17);
    EXPECT_EQ(end, 32);
    EXPECT_EQ(text->textAtOffset(33, QAccessible::WordBoundary, &start, &end), "end");

    // The cursor and the selection, both ways.
    memo.setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(text->cursorPosition(), 18);
    // Offset 33 lies between "e" and "n". Typing "x" moves the cursor to 34, and Shift+Home then
    // selects back to the line's start at 32.
    text->setCursorPosition(33);
    type("x");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("asteroidAdd(1,2)\nlocal caf\u00e9Star\nexnd"));
    EXPECT_EQ(text->selectionCount(), 0);
    key(Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 32);
    EXPECT_EQ(end, 34);
    // Changes the selection in place, from "ex" to the first eleven characters, "asteroidAdd",
    // which Delete then removes.
    text->setSelection(0, 0, 11);
    EXPECT_EQ(text->selectionCount(), 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("(1,2)\nlocal caf\u00e9Star\nexnd"));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // Where a character is on the screen, and back.
    const QRect where = text->characterRect(8);
    EXPECT_GT(where.width(), 0);
    // The point is taken one pixel inside the left edge and halfway down, so that it belongs to
    // character 8 and not to a neighbour.
    EXPECT_EQ(text->offsetAtPoint(where.topLeft() + QPoint(1, where.height() / 2)), 8);

    // Editing as typing does: the memo's undo takes each edit back.
    editable->insertText(0, "asteroidAdd");
    // With "asteroidAdd" back, the second line starts at 17 again. "lokal" is as long as "local",
    // so later offsets hold, and 27 to 31 is "Star" without the line break at 31.
    editable->replaceText(17, 22, "lokal");
    editable->deleteText(27, 31);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("asteroidAdd(1,2)\nlokal caf\u00e9\nexnd"));
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"asteroidAdd(1,2)", "lokal caf\xE9", "exnd"}));
    // One undo takes back only the last edit, the deletion: "Star" returns while "lokal" stays.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("asteroidAdd(1,2)\nlokal caf\u00e9Star\nexnd"));
}

} // namespace
} // namespace toolkit
