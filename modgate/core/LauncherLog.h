#pragma once

#include <string_view>

namespace modgate {

// modgate.log in the working folder (launcherLogFile): what the batches print
// where no terminal window shows it, and what the launcher decides on its own.
class LauncherLog {
public:
    // Adds one line, ended with CR LF like the batch output before it. A log
    // that cannot be opened stays as it is: nothing depends on it.
    static void append(std::string_view line);
};

} // namespace modgate
