#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wincmd {

// How one batch line is read, in the interpreter's order: percent expansion,
// then command separators and redirections, then the command's own words.

// Replaces "%%" by "%", "%0".."%9" by the batch arguments, "%*" by all of them
// after %0, and "%NAME%" by the environment variable NAME (case ignored;
// nothing when it is not set). A "%" with no closing "%" is dropped.
std::string expandPercents(std::string_view line, const std::vector<std::string>& batchArguments);

struct Redirection {
    enum class Kind { Read, Write, Append, Duplicate };
    Kind kind = Kind::Write;
    int handle = 1;         // 0 input, 1 output, 2 error output
    std::string target;     // a file name, quotes removed
    int duplicateOf = 1;    // for "2>&1"
};

// How a command is joined to the one after it.
enum class Connector { None, Always, OnSuccess, OnFailure, Pipe };

struct SimpleCommand {
    std::string text; // the command without its redirections; carets applied
    std::vector<Redirection> redirections;
    Connector next = Connector::None;
};

// Splits an expanded line at "&", "&&", "||" and "|" standing outside double
// quotes and takes out "<", ">", ">>" and "n>&m" with their targets. Inside
// double quotes every character is literal; outside, "^" makes the next one
// literal. A "rem" command takes the rest of the line as it stands.
std::vector<SimpleCommand> splitLine(std::string_view line);

struct Word {
    std::string text;        // double quotes removed
    bool quoted = false;     // the word held a double quote
    std::size_t begin = 0;   // position in the split text
    std::size_t end = 0;     // position after the word
};

// Words separated by blanks or tabs; double quotes group blanks into a word.
std::vector<Word> splitWords(std::string_view text);

// "cd.." is "cd" with "..", "echo." is "echo" with "."; leading blanks and "@"
// are skipped. rest starts with the delimiter that ended the name.
struct CommandName {
    std::string name;
    std::string rest;
};
CommandName splitCommandName(std::string_view text);

// Splits a program's command line into arguments the way the C runtime of a
// Windows program does: double quotes group, backslashes before a double quote
// escape it in pairs, "" inside quotes is one double quote.
std::vector<std::string> windowsArguments(std::string_view commandLine);

std::string lowerAscii(std::string_view text);

// Batch text is Windows-1252, as on Windows; the host's names are UTF-8. The
// interpreter converts at its borders only: fsPath turns a path of the batch
// into the host's file, fromHost turns a host name (or any host text) into
// batch text ("?" for a character with no Windows-1252 form), toHost turns
// batch text into host text for the programs it starts.
std::filesystem::path fsPath(std::string_view cp1252);
std::string fromHost(std::string_view utf8);
std::string toHost(std::string_view cp1252);

// Orders two names as "dir /o n" does: letters with accents beside their base
// letters, case ignored, ties broken by accents, then case, then bytes.
int compareNames(std::string_view a, std::string_view b);

} // namespace platform::wincmd
