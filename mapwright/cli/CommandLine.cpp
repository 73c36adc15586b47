/*
 * Turns a command line into one headless job (check, list, generate or open), writes its results
 * and messages to two streams and returns an exit code. run converts the arguments to
 * Windows-1252, runCommand picks the job from the first argument, and what the job wrote is
 * converted back to UTF-8 once it has finished. Generating and opening move the whole process into
 * the scripts folder, so both make the user's file paths absolute first and use bare names only
 * for what lives in that folder. A platform::Error ends as a message on err with kCannotCheck,
 * while kErrors is kept for faults in the level itself.
 */
#include "cli/CommandLine.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/ObjectSetLibrary.h"
#include "document/OptionStore.h"
#include "levelfile/LevelCheck.h"
#include "levelfile/LevelReader.h"
#include "levelfile/LevelSource.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace mapwright {
namespace {

// Goes to out for --help and to err after a usage message. The exit codes it promises have to
// agree with kClean, kErrors and kCannotCheck, and the tests search it for several of its phrases.
constexpr const char* kUsage =
    "Usage: mapwright [--check FILE.level | --generate SET.obx ... | --open FILE.level ... | --list ARCHIVE.big |\n"
    "                  --help | --version]\n"
    "\n"
    "Without options the map generator window opens. It works in the current folder,\n"
    "which holds its scripts and data folders; the menu entry starts it in\n"
    "~/.local/share/mapwright.\n"
    "\n"
    "  --check FILE.level  Checks a level file without running it: its Lua syntax as the game\n"
    "                      reads it (Lua 4; forms only Lua 5 knows are errors), more than 200\n"
    "                      locals in one function, players and their start points, and objects\n"
    "                      outside setWorldBoundsInner. Prints one line per problem as\n"
    "                      FILE:LINE: error|warning: message, then a summary.\n"
    "                      Exit code 0: no errors (warnings allowed); 1: the game will not load\n"
    "                      the level; 2: the file could not be checked.\n"
    "  --check ARCHIVE.big --entry PATH\n"
    "                      The same for the level PATH inside a .big archive (letter case and\n"
    "                      / or \\ do not matter); it is named ARCHIVE.big:PATH.\n"
    "  --generate SET.obx [--options option.ini] [--scripts DIR] [--script NAME.txt]...\n"
    "             [--no-header] --out FILE.level\n"
    "                      Writes the level Generate Level writes for the object set: the options\n"
    "                      of option.ini (by default the scripts folder's, else the defaults),\n"
    "                      the header script ..\\data\\headerScript.ini beside the scripts folder\n"
    "                      unless --no-header, and the named custom scripts of the scripts folder\n"
    "                      ticked, in the order given. DIR is the scripts folder (by default\n"
    "                      \"scripts\" in the current folder when there is one, else the current\n"
    "                      folder). Exit code 0: written; 2: it could not be.\n"
    "  --open FILE.level --save-set SET.obx [--save-options option.ini] [--options option.ini]\n"
    "             [--scripts DIR]\n"
    "                      Reads a level (run in a sandbox: no programs, no files but the game's\n"
    "                      libraries it loads with dofilepath, limited time and memory) and saves\n"
    "                      its rows as an object set; with --save-options also the options it\n"
    "                      sets. The options (--options, by default the scripts folder's) name\n"
    "                      the game folder (Hw2 Morvane Dir.). Code no row holds is kept as a\n"
    "                      custom script named after the level in the scripts folder; the output\n"
    "                      says which, to pass to --generate with --script. Exit code 0: saved;\n"
    "                      1: the file is not a level that can be read (FILE:LINE: why); 2: usage,\n"
    "                      or a file could not be read or written.\n"
    "  --open ARCHIVE.big --entry PATH --save-set SET.obx ...\n"
    "                      The same for the level PATH inside a .big archive.\n"
    "  --list ARCHIVE.big  Prints the path of every .level file the archive holds, one per line.\n"
    "                      Exit code 0: listed; 2: the archive could not be read.\n"
    "  --help              Shows this text.\n"
    "  --version           Shows the version.\n";

// The options of a command: each takes one value; --script may repeat and
// --no-header takes none.
struct Options {
    // Keyed by the option with its dashes, so a lookup asks for "--out", not "out".
    std::map<std::string, std::string> values;
    // Kept in command-line order, which generate passes on to the writer.
    std::vector<std::string> scripts;
    bool noHeader = false;
};

// Reads the arguments from index `from` to the end; a start past the end gives empty options, not
// a failure. An option is legal only when the command lists it in `known`, so --no-header given to
// --open is reported as unknown. On the first mistake one message goes to err and nothing is
// returned, which lets callers tell a bad option from a missing one.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::size_t from,
                                    const std::vector<std::string>& known, std::ostream& err) {
    Options options;
    for (std::size_t i = from; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Handled before the value check below, since this flag may be the last argument and must
        // not swallow the one after it.
        if (option == "--no-header" && std::find(known.begin(), known.end(), option) != known.end()) {
            options.noHeader = true;
            continue;
        }
        if (std::find(known.begin(), known.end(), option) == known.end()) {
            err << "Unknown option " << option << "\n";
            return std::nullopt;
        }
        // Has to come before arguments[i + 1] is read in the branches below.
        if (i + 1 >= arguments.size()) {
            err << option << " needs a value\n";
            return std::nullopt;
        }
        if (option == "--script") {
            options.scripts.push_back(arguments[++i]);
        } else if (!options.values.emplace(option, arguments[i + 1]).second) {
            // emplace leaves the first value in place and reports false for a repeated key, as in
            // "--out a.level --out b.level".
            err << option << " is given twice\n";
            return std::nullopt;
        } else {
            // Steps over the value just stored. With "--out a.level --scripts DIR" read from index
            // 2, this moves i to 3 and the loop's own increment to 4, the next option.
            ++i;
        }
    }
    return options;
}

// A path the user gave, fixed before the command enters the scripts folder.
std::string absolute(const std::string& path) {
    // The error_code form reports failure without throwing; the path then stays as the user typed
    // it.
    std::error_code failed;
    const auto full = std::filesystem::absolute(platform::hostPath(path), failed);
    return failed ? path : platform::windowsName(full.string());
}

// Enters the scripts folder as the window does: the given one, else
// "scripts" when the current folder has one.
bool enterScriptsFolder(const Options& options, std::ostream& err) {
    // An empty --scripts value counts as not given.
    const auto given = options.values.find("--scripts");
    std::string folder = given != options.values.end() ? given->second : std::string();
    if (folder.empty()) {
        // Without a "scripts" folder the current folder takes its place, which is a success. A
        // failed query also reads as "no such folder".
        std::error_code failed;
        if (!std::filesystem::is_directory(platform::hostPath("scripts"), failed))
            return true;
        folder = "scripts";
    }
    try {
        // This changes the folder for the whole process and nothing here changes it back, so
        // relative paths used from now on start in the scripts folder.
        platform::setCurrentFolder(folder);
    } catch (const platform::Error&) {
        err << "Cannot enter the scripts folder " << folder << "\n";
        return false;
    }
    return true;
}

// Call this after enterScriptsFolder: the script is looked up from the scripts folder. An absent
// file gives no value, which stays distinct from a header script that is empty.
std::optional<std::string> headerScript() {
    if (!platform::fileExists(LevelScriptWriter::kHeaderScript))
        return std::nullopt;
    return platform::readFile(LevelScriptWriter::kHeaderScript);
}

} // namespace

int CommandLine::run(const std::vector<std::string>& hostArguments, std::ostream& out, std::ostream& err) {
    // The command line is the host's text (UTF-8); paths and names are kept
    // in Windows-1252 like everything the map generator reads and writes.
    std::vector<std::string> arguments;
    for (const std::string& argument : hostArguments)
        arguments.push_back(platform::windowsName(argument));
    // The command writes to buffers so that its text can be converted whole. Nothing reaches the
    // caller until the command returns, and then all of out comes before err, whatever order the
    // lines were written in.
    std::ostringstream windowsOut;
    std::ostringstream windowsErr;
    const int code = runCommand(arguments, windowsOut, windowsErr);
    out << platform::utf8FromCp1252(windowsOut.str());
    err << platform::utf8FromCp1252(windowsErr.str());
    return code;
}

int CommandLine::runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // --help and --version count only when they stand alone; "--help more" falls through to the
    // unknown-option message at the end.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << kUsage;
        return kClean;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << "mapwright " << PROGRAM_VERSION << "\n";
        return kClean;
    }
    // Two shapes are accepted: a loose file (2 arguments) or an archive with --entry and a path
    // that is not empty (4 arguments). Three arguments, as in "--check a.big --entry", match
    // neither and end in the usage text.
    if (!arguments.empty() && arguments[0] == "--check") {
        if (arguments.size() == 2)
            return check({arguments[1], {}, {}}, out, err);
        if (arguments.size() == 4 && arguments[2] == "--entry" && !arguments[3].empty())
            return check({arguments[1], arguments[3], {}}, out, err);
        err << (arguments.size() < 2 ? "--check needs a level file" : "--check takes one level file") << "\n"
            << kUsage;
        return kCannotCheck;
    }
    if (!arguments.empty() && arguments[0] == "--list") {
        if (arguments.size() == 2)
            return list(arguments[1], out, err);
        err << "--list takes one archive\n" << kUsage;
        return kCannotCheck;
    }
    // These two check their own arguments, since their options may come in any order.
    if (!arguments.empty() && arguments[0] == "--generate")
        return generate(arguments, out, err);
    if (!arguments.empty() && arguments[0] == "--open")
        return open(arguments, out, err);
    // Also reached with no arguments at all, hence the test before arguments[0] is touched.
    err << "Unknown option " << (arguments.empty() ? std::string() : arguments[0]) << "\n" << kUsage;
    return kCannotCheck;
}

// An archive without levels prints nothing and still returns kClean; only a failure to read it
// gives kCannotCheck.
int CommandLine::list(const std::string& archive, std::ostream& out, std::ostream& err) {
    try {
        for (const std::string& level : LevelSource::levelEntries(archive))
            out << level << "\n";
    } catch (const platform::Error& error) {
        err << error.what() << "\n";
        return kCannotCheck;
    }
    return kClean;
}

// Gets the text either from the archive or through readLooseLevel, then treats both alike: the NUL
// test first, then checkText under the name source.shown() gives.
int CommandLine::check(const LevelSource& source, std::ostream& out, std::ostream& err) {
    const std::string path = source.shown();
    std::string text;
    if (source.inArchive()) {
        try {
            text = source.readText();
        } catch (const platform::Error& error) {
            err << error.what() << "\n";
            return kCannotCheck;
        }
    } else if (const int code = readLooseLevel(path, text, err); code != kClean) {
        // readLooseLevel has already written its message.
        return code;
    }
    // A NUL byte marks the input as binary. The string knows its own length, so a NUL in the
    // middle is found and does not cut the text short.
    if (text.find('\0') != std::string::npos) {
        err << path << " is not a text file: a level is Lua text\n";
        return kCannotCheck;
    }
    return checkText(path, text, out);
}

// Fills text and returns kClean, or writes one message to err and returns kCannotCheck.
int CommandLine::readLooseLevel(const std::string& path, std::string& text, std::ostream& err) {
    // Only a plain file is read, and only after its size: a device or a pipe
    // could feed the checker forever, a huge file fill the memory.
    const auto host = platform::hostPath(path);
    std::error_code failed;
    // False for a missing file, a folder and a device alike, so all three get the same message.
    if (!std::filesystem::is_regular_file(host, failed)) {
        err << "Cannot open file " << path << "\n";
        return kCannotCheck;
    }
    // A file of exactly kMaxBytes still passes; one byte more is refused. When the size cannot be
    // had, readFile below is left to read the file or report why not.
    const auto size = std::filesystem::file_size(host, failed);
    if (!failed && size > LevelReader::kMaxBytes) {
        err << path << " is " << LevelReader::sizeOf(size) << ", too large for a level: levels up to "
            << LevelReader::sizeOf(LevelReader::kMaxBytes) << " are checked\n";
        return kCannotCheck;
    }
    try {
        text = platform::readFile(path);
    } catch (const platform::Error& error) {
        err << error.what() << "\n";
        return kCannotCheck;
    }
    return kClean;
}

// Prints the problems in the order LevelCheck returns them, then one summary line. Only errors
// decide the exit code.
int CommandLine::checkText(const std::string& path, const std::string& text, std::ostream& out) {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const auto& problem : LevelCheck::checkText(text)) {
        // Whatever is not an Error counts as a warning. The conditional below yields the counter
        // itself, not a copy, so adding 1 changes errors or warnings directly.
        const bool error = problem.severity == Problem::Severity::Error;
        (error ? errors : warnings) += 1;
        out << path;
        // A problem tied to no line leaves the number out: "a.level: error: ..." instead of
        // "a.level:9: error: ...".
        if (problem.line > 0)
            out << ":" << problem.line;
        out << (error ? ": error: " : ": warning: ") << problem.message << "\n";
    }
    // Each count picks its own plural, so 1 and 0 give "1 error, 0 warnings".
    if (errors == 0 && warnings == 0)
        out << path << ": no problems found\n";
    else
        out << path << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
            << (warnings == 1 ? " warning" : " warnings") << "\n";
    return errors > 0 ? kErrors : kClean;
}

int CommandLine::generate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const auto options =
        parseOptions(arguments, 2, {"--options", "--scripts", "--script", "--no-header", "--out"}, err);
    // The order matters: the size test guards arguments[1], and !options guards the lookup of
    // --out. The "--" test catches an option standing where the object set belongs.
    if (arguments.size() < 2 || arguments[1].starts_with("--") || !options ||
        !options->values.contains("--out")) {
        // When parsing failed, parseOptions has already said why, and a second message would only
        // mislead.
        if (options)
            err << "--generate needs an object set and --out FILE.level\n";
        err << kUsage;
        return kCannotCheck;
    }
    // Must happen before enterScriptsFolder. Afterwards "scripts/two_players.obx" would be looked
    // for as scripts/scripts/two_players.obx.
    const std::string set = absolute(arguments[1]);
    const std::string level = absolute(options->values.at("--out"));
    const auto optionFile = options->values.find("--options");
    const std::string optionPath = optionFile != options->values.end() ? absolute(optionFile->second) : "";
    try {
        if (!enterScriptsFolder(*options, err))
            return kCannotCheck;
        // A file named with --options wins, then the scripts folder's own option file; with
        // neither, the store stays as it was constructed.
        OptionStore store;
        if (!optionPath.empty())
            store.load(optionPath);
        else if (platform::fileExists(OptionStore::kFileName))
            store.load(OptionStore::kFileName);
        DerivedValues derived;
        // Caught separately because the error's text does not say which option or file is at
        // fault; the message adds both, with the file as the user typed it.
        try {
            derived.deriveLevelSize(store);
        } catch (const platform::Error& error) {
            err << (optionPath.empty() ? std::string(OptionStore::kFileName) : optionFile->second)
                << ": the option \"Level Size\": " << error.what() << "\n";
            return kCannotCheck;
        }
        LevelDocument document;
        document.appendLines(platform::readLines(set));
        std::vector<ScriptListItem> scripts;
        for (const auto& name : options->scripts) {
            // Script names are not made absolute: they are looked up in the scripts folder, which
            // is current by now.
            if (!platform::fileExists(name)) {
                err << "Cannot open file " << name << " in the scripts folder\n";
                return kCannotCheck;
            }
            scripts.push_back({name, true});
        }
        LevelScriptWriter writer(store, derived, document);
        // generate requires this argument, but it is not used afterwards; the level's text is
        // taken from writer.script().
        std::string editor;
        writer.generate(!options->noHeader, scripts, editor);
        // Written last, so a failure in any step above leaves no new level file.
        platform::writeFile(level, writer.script());
    } catch (const platform::Error& error) {
        err << error.what() << "\n";
        return kCannotCheck;
    }
    out << options->values.at("--out") << ": written from " << arguments[1] << "\n";
    return kClean;
}

int CommandLine::open(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const auto options =
        parseOptions(arguments, 2, {"--save-set", "--save-options", "--options", "--scripts", "--entry"}, err);
    if (arguments.size() < 2 || arguments[1].starts_with("--") || !options ||
        !options->values.contains("--save-set")) {
        if (options)
            err << "--open needs a level file and --save-set SET.obx\n";
        err << kUsage;
        return kCannotCheck;
    }
    const auto entry = options->values.find("--entry");
    // Messages name the file as given; it is read by its full path, since
    // the command enters the scripts folder first.
    const LevelSource given{arguments[1], entry != options->values.end() ? entry->second : std::string(), {}};
    // The first field is the full path to read, the third the name the user gave.
    const LevelSource source{absolute(given.file), given.entry, given.file};
    const std::string shown = given.shown();
    const std::string set = absolute(options->values.at("--save-set"));
    const auto saveOptions = options->values.find("--save-options");
    const std::string optionPath = saveOptions != options->values.end() ? absolute(saveOptions->second) : "";
    const auto readOptions = options->values.find("--options");
    const std::string readPath = readOptions != options->values.end() ? absolute(readOptions->second) : "";
    // Declared outside the try block because its notes are printed after it.
    OpenedLevel level;
    try {
        if (!enterScriptsFolder(*options, err))
            return kCannotCheck;
        // The options name the game folder, whose libraries a level may load.
        OptionStore store;
        if (!readPath.empty())
            store.load(readPath);
        else if (platform::fileExists(OptionStore::kFileName))
            store.load(OptionStore::kFileName);
        std::error_code failed;
        // Settles a missing file or a folder as kCannotCheck before any reading. For an archive
        // this tests the archive file; a missing entry shows up in readText.
        if (!std::filesystem::is_regular_file(platform::hostPath(source.file), failed)) {
            err << "Cannot open file " << given.file << "\n";
            return kCannotCheck;
        }
        std::string text;
        // LevelReadError means the content is not a level and gives kErrors; other platform
        // errors, such as an entry the archive does not hold, give kCannotCheck.
        try {
            text = source.readText();
        } catch (const LevelReadError& error) {
            err << error.what() << "\n";
            return kErrors;
        } catch (const platform::Error& error) {
            err << error.what() << "\n";
            return kCannotCheck;
        }
        // Reading comes before the first write, so a level that fails here leaves no object set,
        // options or script behind.
        try {
            level = LevelReader::read(shown, text, headerScript(), {}, store.lookup("Hw2 Morvane Dir."));
        } catch (const LevelReadError& error) {
            err << error.what() << "\n";
            return kErrors;
        }
        // Filled by setText with the indexes of rows that take several lines. They count from 0
        // and are shown from 1, so index 0 is reported as row 1.
        std::vector<std::size_t> spanning;
        platform::writeFile(set, ObjectSetLibrary::setText(level.rows, spanning));
        out << options->values.at("--save-set") << ": " << level.rows.size() << " rows saved from " << shown
            << "\n";
        for (const std::size_t row : spanning)
            err << "warning: row " << row + 1
                << " is written over several lines, since a string in it spans lines\n";
        if (!optionPath.empty()) {
            // apply also needs a document for the rows, but those were already saved from
            // level.rows, so this one is dropped. The level's options land on top of the ones
            // loaded above, and options it does not set keep their loaded values.
            LevelDocument unused;
            LevelReader::apply(level, store, unused);
            // Options the file named not and the level set not keep their
            // defaults, so --generate finds every option it needs.
            for (const auto& row : OptionStore::defaultRows())
                if (!store.NameValueList::lookup(NameValueList::nameOf(row)))
                    store.append(row);
            store.save(optionPath);
            out << saveOptions->second << ": the level's options saved\n";
        }
        // The script goes into the current folder, which is the scripts folder by now, and the
        // name printed is the one keepCustomScript returns: Twin.level gives Twin.txt.
        if (!level.customScript.empty()) {
            const std::string script =
                LevelReader::keepCustomScript(LevelReader::levelName(shown), level.customScript);
            out << script
                << ": the level's code that no row holds, kept as a custom script in the scripts folder; "
                << "pass --script " << script << " to --generate\n";
        }
        // Only a hint for the next --generate; the exit code stays kClean.
        if (!level.headerScript)
            out << "The level does not start with the scripts folder's header script: pass --no-header to "
                   "--generate\n";
    } catch (const platform::Error& error) {
        // Each output is written when its step is reached, so an object set saved earlier stays on
        // disk if saving the options or the script fails.
        err << error.what() << "\n";
        return kCannotCheck;
    }
    for (const auto& note : level.notes)
        out << note << "\n";
    return kClean;
}

} // namespace mapwright
