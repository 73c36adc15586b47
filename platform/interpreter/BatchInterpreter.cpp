#include "platform/interpreter/BatchInterpreter.h"

#include "platform/interpreter/CommandLine.h"
#include "platform/interpreter/Commands.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace platform::wincmd {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Output sent to NUL.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

std::optional<int> echo(std::string_view rest, const Console& console, bool& echoOn) {
    const bool onlyBlanks = rest.find_first_not_of(" \t") == std::string_view::npos;
    if (onlyBlanks) {
        *console.out << (echoOn ? "ECHO is on." : "ECHO is off.") << "\r\n";
        return std::nullopt;
    }
    // The one character after "echo" only separates; the rest is printed as it stands.
    const std::string_view text = rest.substr(1);
    if (isBlank(rest[0])) {
        std::string word = lowerAscii(text);
        while (!word.empty() && isBlank(word.back()))
            word.pop_back();
        const std::size_t first = word.find_first_not_of(" \t");
        word = first == std::string::npos ? std::string() : word.substr(first);
        if (word == "on" || word == "off") {
            echoOn = word == "on";
            return std::nullopt;
        }
    }
    *console.out << text << "\r\n";
    return std::nullopt;
}

} // namespace

BatchInterpreter::BatchInterpreter(Console console) : console_(std::move(console)) {}

int BatchInterpreter::runText(std::string_view text, const std::vector<std::string>& arguments) {
    arguments_ = arguments.empty() ? std::vector<std::string>{"batch"} : arguments;
    exiting_ = false;
    for (const std::string& line : splitLines(text)) {
        runLine(line);
        if (exiting_)
            break;
    }
    return errorLevel_;
}

int BatchInterpreter::runLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t@");
    if (first == std::string_view::npos || line[first] == ':')
        return errorLevel_; // an empty line, a label or a "::" comment
    // The system would cut every path at a NUL, so a command could act on
    // another file than the one named: the line is refused whole.
    if (line.find('\0') != std::string_view::npos) {
        *console_.err << "The line holds a NUL character and is not run.\r\n";
        errorLevel_ = 1;
        return errorLevel_;
    }
    const std::vector<SimpleCommand> commands = splitLine(expandPercents(line, arguments_));
    for (const SimpleCommand& command : commands) {
        if (command.next == Connector::Pipe) {
            *console_.err << "Pipes are not supported by this interpreter.\r\n";
            errorLevel_ = 1;
            return errorLevel_;
        }
    }
    Connector previous = Connector::Always;
    for (const SimpleCommand& command : commands) {
        if (exiting_)
            break;
        const bool run = previous == Connector::Always || previous == Connector::None ||
                         (previous == Connector::OnSuccess && errorLevel_ == 0) ||
                         (previous == Connector::OnFailure && errorLevel_ != 0);
        previous = command.next;
        if (!run)
            continue;

        // Redirections open before the command runs, so "dir x >list.txt"
        // leaves an empty list even when the command fails.
        Console console = console_;
        std::vector<std::unique_ptr<std::ios>> files;
        NullBuffer nullBuffer;
        std::ostream nullStream(&nullBuffer);
        bool opened = true;
        for (const Redirection& redirection : command.redirections) {
            std::ostream** stream = redirection.handle == 2 ? &console.err : &console.out;
            if (redirection.kind == Redirection::Kind::Duplicate) {
                *stream = redirection.duplicateOf == 2 ? console.err : console.out;
                continue;
            }
            if (equalsIgnoringCase(redirection.target, "nul")) {
                if (redirection.handle == 0)
                    console.readLine = [] { return std::optional<std::string>(); };
                else
                    *stream = &nullStream;
                continue;
            }
            const fs::path file = fsPath(redirection.target);
            if (redirection.kind == Redirection::Kind::Read) {
                auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
                if (!*in) {
                    *console_.err << "The system cannot find the file specified.\r\n";
                    opened = false;
                    break;
                }
                std::ifstream* input = in.get();
                console.readLine = [input]() -> std::optional<std::string> {
                    std::string answer;
                    if (!std::getline(*input, answer))
                        return std::nullopt;
                    if (!answer.empty() && answer.back() == '\r')
                        answer.pop_back();
                    return answer;
                };
                files.push_back(std::move(in));
                continue;
            }
            const auto mode = std::ios::binary | (redirection.kind == Redirection::Kind::Append ? std::ios::app
                                                                                               : std::ios::trunc);
            auto out = std::make_unique<std::ofstream>(file, mode);
            if (!*out) {
                std::error_code ec;
                *console_.err << (fs::is_directory(file.parent_path().empty() ? "." : file.parent_path(), ec)
                                      ? "Access is denied.\r\n"
                                      : "The system cannot find the path specified.\r\n");
                opened = false;
                break;
            }
            *stream = out.get();
            files.push_back(std::move(out));
        }
        if (!opened) {
            errorLevel_ = 1;
            continue;
        }
        runCommand(command.text, console);
        console.out->flush();
        console.err->flush();
    }
    return errorLevel_;
}

void BatchInterpreter::runCommand(std::string_view text, const Console& console) {
    const CommandName command = splitCommandName(text);
    if (command.name.empty())
        return;
    const std::string name = lowerAscii(command.name);
    std::optional<int> level;
    if (name == "rem") {
        return;
    } else if (name == "cd" || name == "chdir") {
        level = changeFolder(command.rest, console);
    } else if (name == "dir") {
        level = listFiles(command.rest, console);
    } else if (name == "rmdir" || name == "rd") {
        level = removeFolder(command.rest, console);
    } else if (name == "xcopy") {
        level = copyTree(command.rest, console);
    } else if (name == "start") {
        level = startProgram(command.rest, console);
    } else if (name == "pause") {
        level = pauseForKey(command.rest, console);
    } else if (name == "echo") {
        level = echo(command.rest, console, echoOn_);
    } else if (name == "exit") {
        // "exit [/b] [code]" ends the batch with that error level.
        for (const Word& word : splitWords(command.rest)) {
            if (lowerAscii(word.text) == "/b")
                continue;
            try {
                level = std::stoi(word.text);
            } catch (const std::exception&) {
                level = 0;
            }
            break;
        }
        exiting_ = true;
    } else {
        *console.err << "'" << command.name << "' is not recognized as an internal or external command,\r\n"
                     << "operable program or batch file.\r\n";
        level = 1;
    }
    if (level)
        errorLevel_ = *level;
}

int runCommandLine(const std::vector<std::string>& arguments, const Console& console) {
    std::size_t index = 0;
    while (index < arguments.size() && lowerAscii(arguments[index]) != "/c" && lowerAscii(arguments[index]) != "/k") {
        if (arguments[index].rfind('/', 0) != 0)
            break;
        ++index; // /q, /d, /a, /u and the like change nothing here
    }
    if (index >= arguments.size() || (lowerAscii(arguments[index]) != "/c" && lowerAscii(arguments[index]) != "/k")) {
        *console.err << "Usage: wincmd /c <batch file> [arguments]\r\n";
        return 1;
    }
    // The command line reaches us as host text.
    std::string line;
    for (std::size_t i = index + 1; i < arguments.size(); ++i)
        line += (i > index + 1 ? " " : "") + fromHost(arguments[i]);

    BatchInterpreter interpreter(console);
    const std::vector<Word> words = splitWords(line);
    if (words.empty())
        return 0;
    std::vector<std::string> batchArguments;
    for (const Word& word : words)
        batchArguments.push_back(word.text);
    const std::string& name = words[0].text;
    for (const std::string& candidate : {name, name + ".bat", name + ".cmd"}) {
        const std::string extension = lowerAscii(fs::path(candidate).extension().string());
        std::error_code ec;
        if ((extension != ".bat" && extension != ".cmd") || !fs::is_regular_file(fsPath(candidate), ec))
            continue;
        try {
            return interpreter.runText(readFile(candidate), batchArguments);
        } catch (const Error& error) {
            *console.err << error.what() << "\r\n";
            return 1;
        }
    }
    return interpreter.runLine(line);
}

} // namespace platform::wincmd
