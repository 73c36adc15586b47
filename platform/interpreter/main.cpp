// wincmd: runs the batch files the launcher writes, standing in for the
// Windows command interpreter on hosts that have none.
#include "platform/interpreter/BatchInterpreter.h"

#include "platform/CodePage.h"

#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

const char* const usage =
    "Usage: wincmd /c <batch file> [arguments]\n"
    "Runs a batch file the way the Windows command interpreter does, for the\n"
    "Morvane mod launcher on hosts that have none. It knows the commands the\n"
    "launcher's batches use: cd /d, chdir, dir /l /b /o, start, rmdir /s /q,\n"
    "xcopy /e, pause, rem and redirection.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// A terminal shows host text: the interpreter's Windows-1252 output is
// converted byte by byte on its way there. Files and pipes get the bytes.
class TerminalBuffer : public std::streambuf {
public:
    explicit TerminalBuffer(std::streambuf* target) : target_(target) {}

protected:
    int overflow(int c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        const std::string text = platform::utf8FromCp1252(std::string_view(&byte, 1));
        return target_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
                       static_cast<std::streamsize>(text.size())
                   ? c
                   : traits_type::eof();
    }
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
};

} // namespace

int main(int argc, char** argv) {
    // Only as the sole argument: anything after "/c" belongs to the batch.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << usage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "wincmd " << PROGRAM_VERSION << "\n";
        return 0;
    }
    TerminalBuffer terminalOut(std::cout.rdbuf());
    TerminalBuffer terminalErr(std::cerr.rdbuf());
    std::ostream out(::isatty(STDOUT_FILENO) ? static_cast<std::streambuf*>(&terminalOut) : std::cout.rdbuf());
    std::ostream err(::isatty(STDERR_FILENO) ? static_cast<std::streambuf*>(&terminalErr) : std::cerr.rdbuf());
    platform::wincmd::Console console;
    console.out = &out;
    console.err = &err;
    // Prompts and "pause" wait for the user only when one sits at a terminal
    // that we may read: a program started in the background of a shell would
    // otherwise be stopped by the terminal and keep the launcher waiting forever.
    console.readLine = []() -> std::optional<std::string> {
        std::string line;
        if (!::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) != ::getpgrp() || !std::getline(std::cin, line))
            return std::nullopt;
        return platform::cp1252FromUtf8(line);
    };
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = platform::wincmd::runCommandLine(arguments, console);
    out.flush();
    err.flush();
    std::cout.flush();
    return code;
}
