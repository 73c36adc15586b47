/*
 * Opens the log for each line and closes it again, so the line is handed over before append
 * returns.
 */
#include "core/LauncherLog.h"

#include "core/BatchRunner.h"

#include "platform/HostPath.h"

#include <fstream>

namespace modgate {

void LauncherLog::append(std::string_view line) {
    std::ofstream log(platform::hostPath(launcherLogFile), std::ios::binary | std::ios::app);
    log << line << "\r\n";
}

} // namespace modgate
