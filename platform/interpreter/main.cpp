// wincmd: runs the batch files the launcher writes, standing in for the
// Windows command interpreter on hosts that have none.
#include "BatchInterpreter.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    platform::wincmd::Console console;
    console.out = &std::cout;
    console.err = &std::cerr;
    // Prompts and "pause" wait for the user only when one sits at a terminal
    // that we may read: a program started in the background of a shell would
    // otherwise be stopped by the terminal and keep the launcher waiting forever.
    console.readLine = []() -> std::optional<std::string> {
        std::string line;
        if (!::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) != ::getpgrp() || !std::getline(std::cin, line))
            return std::nullopt;
        return line;
    };
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = platform::wincmd::runCommandLine(arguments, console);
    std::cout.flush();
    return code;
}
