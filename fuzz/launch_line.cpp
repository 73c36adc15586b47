// The launcher's batch values and launch line, read back as wincmd reads
// them: a game folder, a mod name, a width and a height that any batch line
// can carry must reach "cd /d" and the game's arguments exactly as typed, in
// one command, with no redirection; a value none can carry is refused.
#include "fuzz/FuzzSandbox.h"

#include "modgate/core/BatchValue.h"
#include "modgate/core/GameLaunch.h"
#include "modgate/core/GamePaths.h"
#include "platform/Error.h"
#include "platform/interpreter/CommandLine.h"

#include <cstdlib>

namespace {

using namespace platform::wincmd;

// The one command a batch line holds, as the interpreter reads it.
SimpleCommand onlyCommand(const std::string& line) {
    const std::vector<SimpleCommand> commands = splitLine(expandPercents(line, {"hw2.bat"}));
    if (commands.size() != 1 || !commands[0].redirections.empty())
        std::abort();
    return commands[0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> values = fuzzing::parts(data, size, 4);
    const std::string& folder = values[0];
    modgate::LaunchOptions options;
    options.width = values[2];
    options.height = values[3];
    const std::string& mod = values[1];
    for (const std::string& value : values) {
        try {
            modgate::requireBatchValue("a value", value);
        } catch (const platform::Error&) {
            // The launcher stops before it writes; batchValue refuses it too.
            try {
                modgate::batchValue(value);
            } catch (const platform::Error&) {
                return 0;
            }
            std::abort();
        }
    }
    if (options.width.empty() || options.height.empty())
        return 0;

    const std::string batch =
        modgate::launchBatch(folder, modgate::launchLine(modgate::LaunchTrigger::DoubleClick, mod, options));
    const std::size_t lineEnd = batch.find("\r\n");
    if (lineEnd == std::string::npos || batch.find("\r\n", lineEnd + 2) != std::string::npos)
        std::abort();

    // cd /d takes the rest of its line as the folder, quotes taken out.
    const CommandName cd = splitCommandName(onlyCommand(batch.substr(0, lineEnd)).text);
    const std::vector<Word> words = splitWords(cd.rest);
    if (cd.name != "cd" || words.empty() || words[0].text != "/d")
        std::abort();
    std::string path = cd.rest.substr(words[1 < words.size() ? 1 : 0].begin);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.pop_back();
    std::erase(path, '"');
    if (words.size() < 2 || path != modgate::gameProgramFolder(folder))
        std::abort();

    // start hands the game its arguments as a Windows program reads them.
    const CommandName start = splitCommandName(onlyCommand(batch.substr(lineEnd + 2)).text);
    const std::vector<Word> startWords = splitWords(start.rest);
    if (start.name != "start" || startWords.empty() || startWords[0].text != "Homeworld2.exe")
        std::abort();
    const std::vector<std::string> arguments = windowsArguments(start.rest.substr(startWords[0].end));
    std::vector<std::string> expected{"-mod", mod, "-nomovies", "-hardwarecursor",
                                      "-w",   options.width, "-h", options.height};
    // With no mod the line reads "-mod " and nothing, as the launcher writes it.
    if (mod.empty())
        expected.erase(expected.begin() + 1);
    if (arguments != expected)
        std::abort();
    return 0;
}
