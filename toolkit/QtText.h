#pragma once

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace toolkit {

// The core keeps Windows-1252 bytes; the controls show Unicode.
QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);
// A name typed for a file, in the core's bytes. A character Windows-1252 has
// no byte for would turn into "?" and name another file: throws
// platform::HostTextError naming the name as typed instead.
std::string fileNameFromQt(const QString& name);

// A memo's text as the core reads it (lines separated by LF), and setting a
// memo in one go from core text with any line ends.
std::string memoText(const QPlainTextEdit* memo);
void setMemoText(QPlainTextEdit* memo, std::string_view text);
// The same for a long text that mostly equals what the memo holds: only the
// stretch that differs is replaced, so a memo of a large level is not laid
// out anew for one changed line. The memo ends as setMemoText leaves it.
void updateMemoText(QPlainTextEdit* memo, std::string_view text);

} // namespace toolkit
