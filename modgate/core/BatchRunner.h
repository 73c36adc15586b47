#pragma once

#include <functional>
#include <string>
#include <vector>

namespace modgate {

// How the batch file's name is handed to the interpreter after "/c".
enum class BatchName { Quoted, Plain };

// Writes batch files into the working folder and runs them through the command
// interpreter, waiting for it to end. The interpreter lookup and the process
// start are given from outside, so tests record what would run.
class BatchRunner {
public:
    using FindInterpreter = std::function<std::string()>;
    using RunAndWait = std::function<int(const std::string& program, const std::vector<std::string>& arguments)>;

    BatchRunner(FindInterpreter find, RunAndWait run);

    // Replaces the file in the working folder; throws platform::Error when it cannot.
    void write(const std::string& fileName, const std::string& text) const;
    // Runs an existing batch file. Without an interpreter nothing starts and
    // the caller goes on as if the batch had run; the exit code is of no interest.
    void run(const std::string& fileName, BatchName name) const;
    void writeAndRun(const std::string& fileName, const std::string& text, BatchName name) const;

private:
    FindInterpreter find_;
    RunAndWait run_;
};

// Where a batch's output goes when no terminal window can show it: the
// working folder, beside settings.ini.
inline constexpr const char* launcherLogFile = "modgate.log";

// The runner over the host's command interpreter, in a console window of its
// own when the desktop has a terminal emulator.
BatchRunner systemBatchRunner();

} // namespace modgate
