#pragma once

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace toolkit {

// The core keeps Windows-1252 bytes; the controls show Unicode.
QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);
// For texts that go into batch files: a character with no Windows-1252 form
// becomes a byte the code page leaves undefined, which the batch writer
// refuses and names, instead of a "?" that would name another file.
std::string toBatchCore(const QString& text);

// A memo's text as the core reads it (lines separated by LF), and setting a
// memo in one go from core text with any line ends.
std::string memoText(const QPlainTextEdit* memo);
void setMemoText(QPlainTextEdit* memo, std::string_view text);

} // namespace toolkit
