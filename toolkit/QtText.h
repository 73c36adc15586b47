#pragma once

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace toolkit {

// The core keeps Windows-1252 bytes; the controls show Unicode.
QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);

// A memo's text as the core reads it (lines separated by LF), and setting a
// memo in one go from core text with any line ends.
std::string memoText(const QPlainTextEdit* memo);
void setMemoText(QPlainTextEdit* memo, std::string_view text);

} // namespace toolkit
