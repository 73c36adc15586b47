#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace mapwright {

struct LevelSource;

// The map generator's headless commands, run instead of the window when the
// first argument starts with "--". No display is needed.
class CommandLine {
public:
    // Exit codes: the level has no errors (warnings are fine) or the command
    // did its work; the level has errors or could not be read as a level; the
    // command could not run at all (usage, a file that cannot be read or
    // written).
    static constexpr int kClean = 0;
    static constexpr int kErrors = 1;
    static constexpr int kCannotCheck = 2;

    // `arguments` without the program's name, as the host gives them (UTF-8);
    // what the command writes reaches out and err as host text too.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

private:
    // The command on the map generator's own text, Windows-1252.
    static int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    static int check(const LevelSource& source, std::ostream& out, std::ostream& err);
    static int readLooseLevel(const std::string& path, std::string& text, std::ostream& err);
    static int checkText(const std::string& path, const std::string& text, std::ostream& out);
    static int list(const std::string& archive, std::ostream& out, std::ostream& err);
    static int generate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    static int open(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

} // namespace mapwright
