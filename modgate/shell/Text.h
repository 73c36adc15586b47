#pragma once

#include "platform/CodePage.h"

#include <QString>
#include <string>

// The core keeps Windows-1252 bytes; the windows show Unicode.
inline QString toQt(const std::string& bytes) { return QString::fromStdString(platform::utf8FromCp1252(bytes)); }
inline std::string toCore(const QString& text) { return platform::cp1252FromUtf8(text.toStdString()); }

// For texts that go into batch files: a character with no Windows-1252 form
// becomes a byte the code page leaves undefined, which the batch writer
// refuses and names, instead of a "?" that would name another file.
inline std::string toBatchCore(const QString& text) { return platform::cp1252FromUtf8(text.toStdString(), '\x81'); }
