/*
 * Carries text between the core's Windows-1252 bytes and Qt's Unicode, with UTF-8 as the step
 * between. Text bound for a memo first has its line ends made LF; text read from one is turned
 * back to bytes. An update compares the new text with the document from both ends and replaces the
 * stretch between, or sets the whole text when too little matches.
 */
#include "toolkit/QtText.h"

#include "platform/CodePage.h"
#include "platform/Error.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace toolkit {

QString toQt(std::string_view bytes) {
    return QString::fromStdString(platform::utf8FromCp1252(bytes));
}

std::string fromQt(const QString& text) {
    return platform::cp1252FromUtf8(text.toStdString());
}

std::string fileNameFromQt(const QString& name) {
    // Gathers each character without a byte once, so the message can list them together. A "?"
    // that was really typed is let through.
    QString missing;
    for (const QChar c : name)
        if (!missing.contains(c) && fromQt(QString(c)) == "?" && c != QChar('?'))
            missing += (missing.isEmpty() ? "" : " ") + QString(c);
    if (!missing.isEmpty())
        throw platform::HostTextError(("'" + name + "' cannot be used as a file name: Windows-1252 has no " + missing)
                                          .toStdString());
    return fromQt(name);
}

std::string memoText(const QPlainTextEdit* memo) {
    return fromQt(memo->toPlainText());
}

namespace {

// The text as a memo holds it: lines separated by LF.
QString memoForm(std::string_view text) {
    std::string lf;
    lf.reserve(text.size());
    // CR LF and a lone CR each become one LF: "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lf += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lf += text[i];
        }
    }
    return toQt(lf);
}

} // namespace

void setMemoText(QPlainTextEdit* memo, std::string_view text) {
    memo->setPlainText(memoForm(text));
}

void updateMemoText(QPlainTextEdit* memo, std::string_view text) {
    const QString wanted = memoForm(text);
    QTextDocument* document = memo->document();
    // The document's own characters: a line break is a paragraph separator.
    const QString held = document->toRawText();
    const qsizetype n = wanted.size(), m = held.size();
    // Indexes into the raw text serve as cursor positions below, so the two counts must agree;
    // characterCount includes the final paragraph separator, hence the 1.
    if (m != document->characterCount() - 1) {
        memo->setPlainText(wanted);
        return;
    }
    const QChar* a = wanted.constData();
    const QChar* b = held.constData();
    const auto same = [](QChar w, QChar h) {
        return w == h || (w == u'\n' && h == QChar::ParagraphSeparator);
    };
    qsizetype head = 0;
    while (head < n && head < m && same(a[head], b[head]))
        ++head;
    // The tail may not reach into the head, or characters would count twice: from "aa" to "aaa"
    // the head is 2, the tail 0, and one "a" is inserted.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && same(a[n - 1 - tail], b[m - 1 - tail]))
        ++tail;
    // Never between the halves of a surrogate pair.
    while (head > 0 && a[head - 1].isHighSurrogate())
        --head;
    while (tail > 0 && a[n - tail].isLowSurrogate())
        --tail;
    // Replacing most of it is no quicker than setting it anew.
    if (head + tail < n / 2) {
        memo->setPlainText(wanted);
        return;
    }
    // Turning undo off empties the undo stack and keeps this edit out of it; the setting found
    // here is put back afterwards.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(m - tail), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.mid(head, n - head - tail));
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    memo->moveCursor(QTextCursor::Start);
}

} // namespace toolkit
