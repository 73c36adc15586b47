// A memo updated with a long text that mostly equals what it holds ends as
// one set anew would: the same text, the cursor at the start, nothing to undo.
#include "toolkit/QtText.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace toolkit {
namespace {

// Text as the core holds it: Windows-1252 bytes (0xA0 a no-break space,
// 0x80 the euro sign), any line ends.
const std::string kLong = [] {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "ringADD=addPebble(\"rock\",{" + std::to_string(i) + ",0,0},0,0,0)\r\n";
    return text;
}();

TEST(MemoTextTest, AnUpdatedMemoHoldsWhatSettingItAnewWould) {
    struct Case {
        const char* what;
        std::string before, after;
    };
    const std::string middle = kLong.substr(0, 9000) + "x = 1\r\n" + kLong.substr(9000);
    const Case cases[] = {
        {"the same text", kLong, kLong},
        {"a line changed in the middle", kLong, middle},
        {"a line gone", middle, kLong},
        {"a line added at the end, without a line end", kLong, kLong + "end"},
        {"the first line changed", kLong, "--" + kLong},
        {"CR LF against LF and CR", kLong, kLong.substr(0, 5000) + "a\rb\nc" + kLong.substr(5000)},
        {"a space where a no-break space was", kLong + "a\xA0" "b", kLong + "a b"},
        {"a no-break space where a space was", kLong + "a b", kLong + "a\xA0" "b"},
        {"a euro sign changed at its end", kLong + "\x80", kLong + "\x80\x80"},
        {"all of it", kLong, "other"},
        {"to nothing", kLong, ""},
        {"from nothing", "", kLong},
        {"a blank line added among blank lines", kLong + "\r\n\r\n" + kLong, kLong + "\r\n\r\n\r\n" + kLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit expected, updated;
        setMemoText(&expected, c.after);
        setMemoText(&updated, c.before);
        updated.moveCursor(QTextCursor::End);
        updateMemoText(&updated, c.after);
        EXPECT_EQ(updated.document()->toRawText(), expected.document()->toRawText());
        EXPECT_EQ(memoText(&updated), memoText(&expected));
        EXPECT_EQ(updated.blockCount(), expected.blockCount());
        EXPECT_EQ(updated.textCursor().position(), 0);
        EXPECT_FALSE(updated.document()->isUndoAvailable());
    }
}

// A memo edited by hand since is made to hold the text all the same.
TEST(MemoTextTest, AMemoEditedByHandHoldsTheNewText) {
    QPlainTextEdit memo;
    setMemoText(&memo, kLong);
    memo.appendPlainText("-- my note");
    memo.moveCursor(QTextCursor::Start);
    memo.textCursor().insertText("--");
    updateMemoText(&memo, kLong);
    QPlainTextEdit expected;
    setMemoText(&expected, kLong);
    EXPECT_EQ(memoText(&memo), memoText(&expected));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

} // namespace
} // namespace toolkit
