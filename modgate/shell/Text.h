#pragma once

#include "platform/CodePage.h"

#include <QString>
#include <string>

// The core keeps Windows-1252 bytes; the windows show Unicode.
inline QString toQt(const std::string& bytes) { return QString::fromStdString(platform::utf8FromCp1252(bytes)); }
inline std::string toCore(const QString& text) { return platform::cp1252FromUtf8(text.toStdString()); }
