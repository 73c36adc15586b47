#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace modgate {

// Where a value lands in a batch line.
enum class BatchPlace {
    Bare,           // stands on its own: quoted when the interpreter would split or redirect it
    InsideQuotes,   // already inside double quotes of the fixed text
    ProgramArgument // an argument of a program that "start" runs: quoted as
                    // Bare, and read back by the program's own argument rules
};

// Why no batch line can carry the value literally, or nothing when one can.
// A double quote would end the quoting (the interpreter drops it and joins
// the rest, so a folder names another folder), a line break splits the line,
// NUL ends it, and a byte that Windows-1252 leaves undefined (the window's
// stand-in for a character with no Windows-1252 form) has no meaning there.
// Windows forbids all of them in names.
std::optional<std::string> batchValueTrouble(std::string_view value);

// Throws platform::Error naming what (such as "the game folder") and why,
// when value cannot be written into a batch line.
void requireBatchValue(std::string_view what, std::string_view value);

// Writes a value (a path, a mod name, a typed number) into a batch line so the
// command interpreter takes it literally: every "%" doubled, and a bare value
// holding a blank, a tab or one of & | < > ^ ( ) enclosed in double quotes; a
// program argument so enclosed has the backslashes before its closing quote
// doubled, since a program reads \" as a quote of its own. A value
// that no batch line can carry throws platform::Error; callers check their
// values with requireBatchValue first, so the user learns which one it was.
std::string batchValue(std::string_view value, BatchPlace place = BatchPlace::Bare);

} // namespace modgate
