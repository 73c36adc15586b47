#pragma once

#include <string>
#include <string_view>

namespace modgate {

// Where a value lands in a batch line.
enum class BatchPlace {
    Bare,           // stands on its own: quoted when the interpreter would split or redirect it
    InsideQuotes,   // already inside double quotes of the fixed text
};

// Writes a value (a path, a mod name, a typed number) into a batch line so the
// command interpreter takes it literally: every "%" doubled, and a bare value
// holding a blank or one of & | < > ^ ( ) enclosed in double quotes. A double
// quote in the value (possible in host file names) is doubled and the value
// quoted, so the interpreter never leaves the quotes inside it.
std::string batchValue(std::string_view value, BatchPlace place = BatchPlace::Bare);

} // namespace modgate
