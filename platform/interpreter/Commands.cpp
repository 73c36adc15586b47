#include "platform/interpreter/Commands.h"

#include "platform/interpreter/CommandLine.h"
#include "platform/interpreter/DrivePath.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::wincmd {
namespace {

const char* const cannotFindPath = "The system cannot find the path specified.\r\n";

std::optional<std::string> ask(const Console& console) {
    if (!console.readLine)
        return std::nullopt;
    return console.readLine();
}

// A word is a group of switches ("/l", "/o:n", "/l/b") when every part after a
// slash is one the command knows; otherwise it is a path such as "/home/me/hw2".
std::optional<std::vector<std::string>> switchGroup(const Word& word,
                                                    const std::function<bool(std::string_view)>& known) {
    if (word.quoted || word.text.size() < 2 || word.text[0] != '/')
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= word.text.size()) {
        std::size_t end = word.text.find('/', start);
        if (end == std::string::npos)
            end = word.text.size();
        std::string part = lowerAscii(std::string_view(word.text).substr(start, end - start));
        if (part.empty() || !known(part))
            return std::nullopt;
        parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

bool onlyLetters(std::string_view text, std::string_view letters) {
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return letters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c)))) != std::string_view::npos;
    });
}

// The value of a switch such as "o:n" or "on": the part after its letter and an optional colon.
std::string_view switchValue(std::string_view part) {
    part.remove_prefix(1);
    if (!part.empty() && part[0] == ':')
        part.remove_prefix(1);
    return part;
}

bool endsWithSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

std::string trimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

fs::path winePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine";
}

std::string systemMessage(int error) {
    if (error == EACCES || error == EPERM)
        return "Access is denied.";
    return std::string(std::strerror(error)) + ".";
}

// The names in the folder open as fd, without "." and ".."; the system's
// error number when they cannot be read, else 0.
int entryNames(int fd, std::vector<std::string>& names) {
    const int copy = ::dup(fd);
    DIR* folder = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!folder) {
        const int error = errno;
        if (copy >= 0)
            ::close(copy);
        return error;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    return 0;
}

// Removes the entry name of the folder open as parent, with everything below
// it. A link is removed as a link: the folder it points to is never entered.
// The tree is walked with one open folder at a time and a list of the names
// still to do at each level, so no depth of folders can exhaust the stack or
// the open files; the way back up is checked to be the folder that was
// entered, so a folder moved meanwhile stops the removal.
bool removeEntry(int parent, const char* name, int& error) {
    struct Level {
        std::string name;                    // in the folder one level up
        dev_t device;
        ino_t inode;
        std::vector<std::string> remaining;  // entries still to remove
        bool complete = true;                // every entry so far removed
    };
    bool removed = true;
    auto fail = [&](int code) {
        if (removed)
            error = code;
        removed = false;
    };
    // Opens name in folder as a folder to walk; ENOTDIR or ELOOP say it is a file or a link.
    auto enter = [](int folder, const char* entry) {
        return ::openat(folder, entry, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    auto removeFile = [&](int folder, const char* entry) {
        if (::unlinkat(folder, entry, 0) != 0) {
            fail(errno);
            return false;
        }
        return true;
    };

    int fd = enter(parent, name);
    if (fd < 0) {
        if (errno != ENOTDIR && errno != ELOOP) {
            fail(errno);
            return false;
        }
        return removeFile(parent, name);
    }
    std::vector<Level> levels;
    auto push = [&](int folder, std::string entry) {
        struct stat info {};
        Level level{std::move(entry), 0, 0, {}};
        const int failure = ::fstat(folder, &info) != 0 ? errno : entryNames(folder, level.remaining);
        if (failure != 0) {
            fail(failure);
            level.complete = false;
        }
        level.device = info.st_dev;
        level.inode = info.st_ino;
        levels.push_back(std::move(level));
    };
    push(fd, name);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (!level.remaining.empty()) {
            const std::string entry = std::move(level.remaining.back());
            level.remaining.pop_back();
            const int child = enter(fd, entry.c_str());
            if (child >= 0) {
                ::close(fd);
                fd = child;
                push(fd, entry);
            } else if (errno == ENOTDIR || errno == ELOOP) {
                level.complete = removeFile(fd, entry.c_str()) && level.complete;
            } else {
                fail(errno);
                level.complete = false;
            }
            continue;
        }
        // Every entry of this folder is done: go up and remove it there.
        const Level done = std::move(level);
        levels.pop_back();
        int up = parent;
        if (!levels.empty()) {
            up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat info {};
            if (up < 0 || ::fstat(up, &info) != 0 || info.st_dev != levels.back().device ||
                info.st_ino != levels.back().inode) {
                fail(up < 0 ? errno : ESTALE);
                if (up >= 0)
                    ::close(up);
                ::close(fd);
                return false;
            }
        }
        ::close(fd);
        fd = up;
        const bool gone = ::unlinkat(up, done.name.c_str(), AT_REMOVEDIR) == 0;
        if (!gone && done.complete)
            fail(errno);
        if (!levels.empty())
            levels.back().complete = gone && levels.back().complete;
    }
    return removed;
}

bool removeTree(const fs::path& folder, int& error) {
    const fs::path parentPath = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    const int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        error = errno;
        return false;
    }
    const bool removed = removeEntry(parent, folder.filename().c_str(), error);
    ::close(parent);
    return removed;
}

struct ListedFile {
    std::string name;
    std::uintmax_t size = 0;
    fs::file_time_type time;
    bool folder = false;
};

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// Orders files by the keys of a "/o" value ("n", "-s", "en"); names break ties.
void sortFiles(std::vector<ListedFile>& files, std::string_view order) {
    struct Key {
        char letter;
        bool reverse;
    };
    std::vector<Key> keys;
    bool reverse = false;
    for (char c : order) {
        if (c == '-') {
            reverse = true;
            continue;
        }
        keys.push_back({static_cast<char>(std::tolower(static_cast<unsigned char>(c))), reverse});
        reverse = false;
    }
    std::stable_sort(files.begin(), files.end(), [&](const ListedFile& a, const ListedFile& b) {
        for (const Key& key : keys) {
            int result = 0;
            if (key.letter == 'n')
                result = compareNames(a.name, b.name);
            else if (key.letter == 'e')
                result = compareNames(extensionOf(a.name), extensionOf(b.name));
            else if (key.letter == 's')
                result = a.size < b.size ? -1 : (b.size < a.size ? 1 : 0);
            else if (key.letter == 'd')
                result = a.time < b.time ? -1 : (b.time < a.time ? 1 : 0);
            else if (key.letter == 'g')
                result = a.folder == b.folder ? 0 : (a.folder ? -1 : 1);
            if (result != 0)
                return key.reverse ? result > 0 : result < 0;
        }
        return compareNames(a.name, b.name) < 0;
    });
}

struct CopyState {
    const Console& console;
    bool subfolders = false;
    bool emptyFolders = false;
    bool overwriteAll = false;
    bool quiet = false;
    int copied = 0;
    bool failed = false;
};

// Copies one file or link to target. An existing target is replaced, never
// written through: a link there is removed, not followed.
void copyOne(const fs::path& source, const fs::path& target, const std::string& shown, CopyState& state) {
    std::error_code ec;
    const fs::file_status targetStatus = fs::symlink_status(target, ec);
    if (fs::exists(targetStatus)) {
        if (fs::is_directory(targetStatus)) {
            *state.console.err << "Cannot copy " << shown << " over a folder of that name\r\n";
            state.failed = true;
            return;
        }
        if (!state.overwriteAll) {
            *state.console.out << "Overwrite " << fromHost(target.filename().string()) << " (Yes/No/All)? ";
            const std::string answer = lowerAscii(ask(state.console).value_or(""));
            *state.console.out << "\r\n";
            if (answer.rfind("a", 0) == 0)
                state.overwriteAll = true;
            else if (answer.rfind("y", 0) != 0)
                return;
        }
        fs::remove(target, ec);
    }
    ec.clear();
    fs::create_directories(target.parent_path(), ec);
    if (fs::is_symlink(fs::symlink_status(source, ec)))
        fs::create_symlink(fs::read_symlink(source, ec), target, ec);
    else
        fs::copy_file(source, target, ec);
    if (ec) {
        *state.console.err << "Cannot copy " << shown << ": " << systemMessage(ec.value()) << "\r\n";
        state.failed = true;
        return;
    }
    if (!state.quiet)
        *state.console.out << shown << "\r\n";
    ++state.copied;
}

// Copies the files of from that match mask into to, and with subfolders the
// folders below it. Links are copied as links; no link is entered.
void copyFolder(const fs::path& from, const fs::path& to, const std::string& mask, const std::string& shown,
                CopyState& state) {
    std::error_code ec;
    if (state.emptyFolders) {
        fs::create_directories(to, ec);
        if (ec) {
            *state.console.err << "Unable to create directory - " << fromHost(to.string()) << "\r\n";
            state.failed = true;
            return;
        }
    }
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const fs::file_status status = entry.symlink_status(ec);
        const std::string shownEntry = shown + "\\" + fromHost(name);
        if (fs::is_directory(status)) {
            if (!state.subfolders)
                continue;
            const fs::path target = to / name;
            if (fs::is_symlink(fs::symlink_status(target, ec))) {
                *state.console.err << "Cannot copy into " << fromHost(target.string()) << ": it is a link\r\n";
                state.failed = true;
                continue;
            }
            copyFolder(entry.path(), target, mask, shownEntry, state);
        } else if ((fs::is_regular_file(status) || fs::is_symlink(status)) && matchesMask(fromHost(name), mask)) {
            copyOne(entry.path(), to / name, shownEntry, state);
        }
    }
}

// True when inner is outer or lies below it, both plain absolute paths.
bool isInside(const fs::path& inner, const fs::path& outer) {
    auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

// The file that start runs for name: a path as given (with ".exe" added when
// it has no extension), a bare name in the current folder and then along PATH.
fs::path findStartTarget(const std::string& name) {
    std::vector<std::string> candidates{name};
    const std::size_t lastSeparator = name.find_last_of("\\/:");
    if (name.find('.', lastSeparator == std::string::npos ? 0 : lastSeparator + 1) == std::string::npos)
        candidates.push_back(name + ".exe");
    std::error_code ec;
    for (const std::string& candidate : candidates) {
        const fs::path host = fsPath(candidate);
        if (fs::is_regular_file(host, ec))
            return fs::absolute(host, ec);
    }
    if (lastSeparator != std::string::npos)
        return {};
    for (const std::string& candidate : candidates) {
        if (std::string found = findProgram(toHost(candidate)); !found.empty())
            return fs::absolute(found, ec);
    }
    return {};
}

bool isWindowsProgram(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[2] = {};
    return in.read(signature, 2) && signature[0] == 'M' && signature[1] == 'Z';
}

// True when the two files hold the same bytes.
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    char left[65536], right[65536];
    while (first && second) {
        first.read(left, sizeof left);
        second.read(right, sizeof right);
        if (first.gcount() != second.gcount() || std::memcmp(left, right, static_cast<std::size_t>(first.gcount())) != 0)
            return false;
    }
    return !first && !second;
}

// One of the shells the system lists in /etc/shells, under whatever name,
// link or copy: a shell runs the text it is handed as commands, and a batch
// never hands text to a POSIX shell.
bool isPosixShell(const fs::path& file) {
    struct stat program {};
    if (::stat(file.c_str(), &program) != 0)
        return false;
    std::ifstream shells("/etc/shells");
    for (std::string line; std::getline(shells, line);) {
        struct stat shell {};
        if (line.empty() || line[0] != '/' || ::stat(line.c_str(), &shell) != 0)
            continue;
        if ((shell.st_dev == program.st_dev && shell.st_ino == program.st_ino) ||
            (shell.st_size == program.st_size && sameBytes(line, file)))
            return true;
    }
    return false;
}

} // namespace

std::string currentFolderText() {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec)
        return {};
    // A folder with no Windows-1252 name is printed as Windows prints it, "?" for such characters.
    return currentFolderName().value_or(fromHost(current.string()));
}

std::optional<int> changeFolder(std::string_view arguments, const Console& console) {
    std::size_t pathBegin = std::string_view::npos;
    for (const Word& word : splitWords(arguments)) {
        if (!word.quoted && lowerAscii(word.text) == "/d")
            continue;
        pathBegin = word.begin;
        break;
    }
    if (pathBegin == std::string_view::npos) {
        *console.out << currentFolderText() << "\r\n";
        return 0;
    }
    // The rest of the line is the folder, blanks included; quotes only group.
    std::string path = trimRight(std::string(arguments.substr(pathBegin)));
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    std::error_code ec;
    const fs::path host = fsPath(path);
    if (!fs::is_directory(host, ec)) {
        *console.err << cannotFindPath;
        return 1;
    }
    if (!enterFolder(path)) {
        *console.err << cannotFindPath;
        return 1;
    }
    return 0;
}

std::optional<int> listFiles(std::string_view arguments, const Console& console) {
    bool lower = false;
    bool bare = false;
    std::string order = "n";
    std::vector<std::string> masks;
    const std::vector<Word> words = splitWords(arguments);
    auto known = [](std::string_view part) {
        switch (part[0]) {
        case 'o':
            return onlyLetters(switchValue(part), "nesdg-");
        case 'a':
            return onlyLetters(switchValue(part), "dhsarli-");
        case 't':
            return onlyLetters(switchValue(part), "cwa");
        case 'l': case 'b': case 'w': case 'p': case 'q': case 'n': case 'x': case 'c': case '4': case 'r':
            return part.size() == 1;
        default:
            return false;
        }
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto parts = switchGroup(words[i], known);
        if (!parts) {
            if (!words[i].quoted && words[i].text.size() > 1 && words[i].text[0] == '/' &&
                words[i].text.find_first_of("/\\", 1) == std::string::npos) {
                *console.err << "Invalid switch - \"" << words[i].text.substr(1) << "\".\r\n";
                return 1;
            }
            masks.push_back(words[i].text);
            continue;
        }
        for (const std::string& part : *parts) {
            if (part == "l")
                lower = true;
            else if (part == "b")
                bare = true;
            else if (part[0] == 'o') {
                order = std::string(switchValue(part));
                // "/o n": the order may follow as a word of its own.
                if (order.empty() && i + 1 < words.size() && !words[i + 1].quoted &&
                    onlyLetters(words[i + 1].text, "nesdg-") && !words[i + 1].text.empty())
                    order = words[++i].text;
                if (order.empty())
                    order = "n";
            }
        }
    }
    if (masks.empty())
        masks.push_back("*");

    bool found = false;
    for (const std::string& mask : masks) {
        std::string folderText = ".";
        std::string nameMask = mask;
        std::error_code ec;
        const bool wildcard = mask.find_first_of("*?") != std::string::npos;
        if (!wildcard && fs::is_directory(fsPath(mask), ec)) {
            folderText = mask;
            nameMask = "*";
        } else if (const std::size_t cut = mask.find_last_of("\\/"); cut != std::string::npos) {
            folderText = mask.substr(0, cut + 1);
            nameMask = mask.substr(cut + 1);
        } else if (mask.size() >= 2 && mask[1] == ':') {
            folderText = mask.substr(0, 2);
            nameMask = mask.substr(2);
        }
        if (nameMask.empty() || nameMask == "*.*")
            nameMask = "*";
        const fs::path folder = fsPath(folderText);
        if (!fs::is_directory(folder, ec)) {
            *console.err << cannotFindPath;
            continue;
        }
        std::vector<ListedFile> files;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = fromHost(it->path().filename().string());
            // Dot files are hidden files on this host, as Wine shows them.
            // Folders are listed like files, as Windows lists them.
            std::error_code entryError;
            const bool isFolder = it->is_directory(entryError);
            if (name[0] == '.' || (!isFolder && !it->is_regular_file(entryError)) || !matchesMask(name, nameMask))
                continue;
            ListedFile file{std::move(name), isFolder ? 0 : it->file_size(entryError), it->last_write_time(entryError),
                            isFolder};
            files.push_back(std::move(file));
        }
        if (files.empty())
            continue;
        found = true;
        sortFiles(files, order);
        if (!bare)
            *console.out << " Directory of " << (folderText == "." ? currentFolderText() : folderText) << "\r\n\r\n";
        for (ListedFile& file : files)
            *console.out << (lower ? lowerCp1252(file.name) : file.name) << "\r\n";
        if (!bare)
            *console.out << "               " << files.size() << " File(s)\r\n";
    }
    if (!found) {
        *console.err << "File Not Found\r\n";
        return 1;
    }
    return 0;
}


// The folder as the batch named it, with "." and ".." taken out and no
// trailing separator.
fs::path plainFolder(const fs::path& path) {
    std::error_code ec;
    fs::path plain = fs::absolute(path, ec).lexically_normal();
    if (plain.filename().empty() && plain.has_parent_path() && plain != plain.root_path())
        plain = plain.parent_path();
    return plain;
}

// Where an entry itself lies: its folder as the real folder it is, through
// every link and drive, and then its own name, which stays as it is so a link
// names itself and not what it points to.
fs::path placeOf(const fs::path& path) {
    const fs::path plain = plainFolder(path);
    if (plain == plain.root_path() || !plain.has_parent_path())
        return plain;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(plain.parent_path(), ec);
    return ec ? plain : plainFolder(folder / plain.filename());
}

// What no removal may take, however a batch spells it: the file system's
// root, the user's home, the Wine prefix, its drive table, and each drive with
// the folder it names, nor any folder that holds one of them. A link is
// judged by the place where it lies, since only the link goes; a folder by
// itself and by the real folder it is.
bool guardedFolder(const fs::path& host, bool isLink) {
    std::error_code ec;
    std::vector<fs::path> guarded{"/", winePrefix(), winePrefix() / "dosdevices"};
    if (const char* home = std::getenv("HOME"); home && *home)
        guarded.emplace_back(home);
    for (const fs::directory_entry& drive : fs::directory_iterator(winePrefix() / "dosdevices", ec))
        guarded.push_back(drive.path());
    std::vector<fs::path> names{plainFolder(host)};
    std::error_code realError;
    names.push_back(isLink ? placeOf(host) : plainFolder(fs::weakly_canonical(host, realError)));
    // A folder that cannot be named from the root cannot be judged: it stays.
    if (realError || std::any_of(names.begin(), names.end(), [](const fs::path& name) { return !name.is_absolute(); }))
        return true;
    for (const fs::path& folder : guarded) {
        const fs::path forms[] = {plainFolder(folder), plainFolder(fs::weakly_canonical(folder, ec)), placeOf(folder)};
        for (const fs::path& name : names) {
            for (const fs::path& form : forms) {
                if (isLink ? name == form : isInside(form, name))
                    return true;
            }
        }
    }
    return false;
}

std::optional<int> removeFolder(std::string_view arguments, const Console& console) {
    bool tree = false;
    bool quiet = false;
    std::vector<std::string> folders;
    for (const Word& word : splitWords(arguments)) {
        const auto parts = switchGroup(word, [](std::string_view part) { return part == "s" || part == "q"; });
        if (!parts) {
            folders.push_back(word.text);
            continue;
        }
        for (const std::string& part : *parts)
            (part == "s" ? tree : quiet) = true;
    }
    if (folders.empty()) {
        *console.err << "The syntax of the command is incorrect.\r\n";
        return 1;
    }
    int level = 0;
    for (const std::string& name : folders) {
        std::error_code ec;
        const fs::path host = fsPath(name);
        const fs::file_status status = fs::symlink_status(host, ec);
        if (!fs::exists(status)) {
            *console.err << "The system cannot find the file specified.\r\n";
            level = 1;
            continue;
        }
        if (guardedFolder(host, fs::is_symlink(status))) {
            *console.err << "Access is denied.\r\n";
            level = 1;
            continue;
        }
        if (fs::is_symlink(status)) {
            // A link to a folder goes as a link; what it points to stays.
            if (fs::is_regular_file(fs::status(host, ec)) || ::unlink(host.c_str()) != 0) {
                *console.err << "The directory name is invalid.\r\n";
                level = 1;
            }
            continue;
        }
        if (!fs::is_directory(status) || host.filename().empty() || host == host.root_path()) {
            *console.err << "The directory name is invalid.\r\n";
            level = 1;
            continue;
        }
        if (!tree) {
            if (::rmdir(host.c_str()) != 0) {
                *console.err << (errno == ENOTEMPTY || errno == EEXIST ? std::string("The directory is not empty.")
                                                                       : systemMessage(errno))
                             << "\r\n";
                level = 1;
            }
            continue;
        }
        if (!quiet) {
            *console.out << name << ", Are you sure (Y/N)? ";
            const std::string answer = lowerAscii(ask(console).value_or(""));
            *console.out << "\r\n";
            if (answer.rfind("y", 0) != 0)
                continue;
        }
        int error = 0;
        if (!removeTree(host, error)) {
            *console.err << systemMessage(error) << "\r\n";
            level = 1;
        }
    }
    return level;
}

// A path whose real place can be worked out: not one in or below a current
// folder that was removed meanwhile.
bool canBeFound(const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return !ec && !real.empty();
}

// True when path is folder or lies below it, both taken as the real folders
// they name, whatever links and dots spell them.
bool inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path real = plainFolder(fs::weakly_canonical(path, ec));
    const fs::path realFolder = plainFolder(fs::weakly_canonical(folder, ec));
    const fs::path rest = real.lexically_relative(realFolder);
    return !rest.empty() && *rest.begin() != "..";
}

std::optional<int> copyTree(std::string_view arguments, const Console& console) {
    CopyState state{console};
    bool assumeFolder = false;
    std::vector<std::string> paths;
    auto known = [](std::string_view part) {
        return (part.size() == 1 && std::string_view("seiyqfchkrvgbjonxz").find(part[0]) != std::string_view::npos) ||
               part == "-y";
    };
    for (const Word& word : splitWords(arguments)) {
        const auto parts = switchGroup(word, known);
        if (!parts) {
            if (!word.quoted && word.text.size() > 1 && word.text[0] == '/' &&
                word.text.find_first_of("/\\", 1) == std::string::npos) {
                *console.err << "Invalid switch - " << word.text << "\r\n";
                return 1;
            }
            paths.push_back(word.text);
            continue;
        }
        for (const std::string& part : *parts) {
            if (part == "s")
                state.subfolders = true;
            else if (part == "e")
                state.subfolders = state.emptyFolders = true;
            else if (part == "i")
                assumeFolder = true;
            else if (part == "y")
                state.overwriteAll = true;
            else if (part == "-y")
                state.overwriteAll = false;
            else if (part == "q")
                state.quiet = true;
        }
    }
    if (paths.empty() || paths.size() > 2) {
        *console.err << (paths.empty() ? "Invalid number of parameters\r\n" : "Too many parameters\r\n");
        return 1;
    }
    const std::string& sourceText = paths[0];
    const std::string targetText = paths.size() > 1 ? paths[1] : ".";
    std::error_code ec;
    const fs::path source = fsPath(sourceText);
    const bool sourceIsFolder = fs::is_directory(source, ec);
    fs::path fromFolder = source;
    std::string mask = "*";
    std::string shown = sourceText;
    while (endsWithSeparator(shown))
        shown.pop_back();
    if (!sourceIsFolder) {
        fromFolder = source.parent_path().empty() ? fs::path(".") : source.parent_path();
        mask = fromHost(source.filename().string());
        const std::size_t cut = shown.find_last_of("\\/");
        shown = cut == std::string::npos ? std::string() : shown.substr(0, cut);
    }
    const bool wildcard = mask.find_first_of("*?") != std::string::npos;
    if (!sourceIsFolder && (!fs::is_directory(fromFolder, ec) || (!wildcard && !fs::exists(source, ec)))) {
        *console.err << "File not found - " << sourceText << "\r\n";
        *console.out << "0 File(s) copied\r\n";
        return 1;
    }

    const fs::path target = fsPath(targetText);
    // Whether the target lies inside the source can only be told of folders
    // that can be found: not of a current folder that was removed meanwhile.
    if (!canBeFound(fromFolder) || !canBeFound(target)) {
        *console.err << "Invalid path\r\n";
        *console.out << "0 File(s) copied\r\n";
        return 1;
    }
    if (state.subfolders && inside(target, fromFolder)) {
        // Copying a tree into itself would never end.
        *console.err << "Cannot perform a cyclic copy\r\n";
        *console.out << "0 File(s) copied\r\n";
        return 1;
    }
    bool targetIsFolder = fs::is_directory(target, ec);
    if (!targetIsFolder && fs::exists(target, ec) && (sourceIsFolder || wildcard)) {
        *console.err << "Cannot copy several files onto the file " << targetText << "\r\n";
        return 1;
    }
    if (!targetIsFolder && !fs::exists(target, ec)) {
        if (endsWithSeparator(targetText) || (assumeFolder && (sourceIsFolder || wildcard))) {
            targetIsFolder = true;
        } else {
            *console.out << "Does " << targetText << " specify a file name\r\nor directory name on the target\r\n"
                         << "(F = file, D = directory)? ";
            const std::string answer = lowerAscii(ask(console).value_or(""));
            *console.out << "\r\n";
            if (answer.rfind("d", 0) == 0)
                targetIsFolder = true;
            else if (answer.rfind("f", 0) != 0)
                return 1;
        }
    }
    if (!targetIsFolder && (sourceIsFolder || wildcard)) {
        *console.err << "Cannot copy several files onto the file " << targetText << "\r\n";
        return 1;
    }

    if (targetIsFolder) {
        if (state.subfolders) {
            const fs::path sourceFolder = fs::weakly_canonical(fromFolder, ec);
            const fs::path targetFolder = fs::weakly_canonical(fs::absolute(target, ec), ec);
            if (isInside(targetFolder, sourceFolder)) {
                *console.err << "Cannot perform a cyclic copy\r\n";
                return 1;
            }
        }
        copyFolder(fromFolder, target, mask, shown.empty() ? sourceText : shown, state);
    } else {
        copyOne(source, target, sourceText, state);
    }
    *console.out << state.copied << " File(s) copied\r\n";
    return state.failed || state.copied == 0 ? 1 : 0;
}

std::optional<int> startProgram(std::string_view arguments, const Console& console) {
    const std::vector<Word> words = splitWords(arguments);
    std::size_t index = 0;
    // A first word in double quotes is the title of the new console window.
    if (!words.empty() && arguments[words[0].begin] == '"')
        index = 1;
    std::string folderText;
    bool wait = false;
    static const char* const ignored[] = {"/b", "/i", "/min", "/max", "/normal", "/low", "/high", "/realtime",
                                          "/abovenormal", "/belownormal", "/separate", "/shared"};
    while (index < words.size() && !words[index].quoted && words[index].text.rfind('/', 0) == 0) {
        const std::string option = lowerAscii(words[index].text);
        if (option == "/d" || option == "/affinity" || option == "/node") {
            if (index + 1 >= words.size()) {
                *console.err << "The syntax of the command is incorrect.\r\n";
                return 1;
            }
            if (option == "/d")
                folderText = words[index + 1].text;
            index += 2;
        } else if (option == "/wait") {
            wait = true;
            ++index;
        } else if (std::any_of(std::begin(ignored), std::end(ignored), [&](const char* o) { return option == o; })) {
            ++index;
        } else {
            break; // a program named by a host path such as /usr/bin/x
        }
    }
    if (index >= words.size()) {
        *console.err << "No program is named to start.\r\n";
        return 1;
    }
    const std::string& name = words[index].text;
    std::vector<std::string> programArguments;
    // The started program reads host text.
    for (const std::string& argument : windowsArguments(arguments.substr(words[index].end)))
        programArguments.push_back(toHost(argument));

    std::error_code ec;
    fs::path folder = fs::current_path(ec);
    if (!folderText.empty()) {
        folder = fs::absolute(fsPath(folderText), ec);
        if (!fs::is_directory(folder, ec)) {
            *console.err << cannotFindPath;
            return 1;
        }
    }
    const fs::path file = findStartTarget(name);
    if (file.empty()) {
        *console.err << "The system cannot find the file " << name << ".\r\n";
        return 1;
    }
    if (isPosixShell(file)) {
        *console.err << "Cannot run " << name << ": it is a POSIX shell, and batches never hand text to one.\r\n";
        return 1;
    }
    std::string program = file.string();
    if (isWindowsProgram(file)) {
        const std::string wine = findProgram("wine");
        if (wine.empty()) {
            *console.err << "Cannot run " << name << ": it is a Windows program and wine is not on PATH.\r\n";
            return 1;
        }
        programArguments.insert(programArguments.begin(), program);
        program = wine;
    } else if (::access(file.c_str(), X_OK) != 0) {
        *console.err << "Cannot run " << name << ": it is not a program.\r\n";
        return 1;
    }

    console.out->flush();
    console.err->flush();
    if (wait) {
        const fs::path previous = fs::current_path(ec);
        fs::current_path(folder, ec);
        const int code = runAndWait(program, programArguments);
        fs::current_path(previous, ec);
        if (code < 0) {
            *console.err << "Cannot start " << name << ".\r\n";
            return 1;
        }
        return code;
    }
    try {
        startDetached(program, programArguments, folder.string());
    } catch (const Error& error) {
        *console.err << error.what() << "\r\n";
        return 1;
    }
    return 0;
}

std::optional<int> pauseForKey(std::string_view, const Console& console) {
    *console.out << "Press any key to continue . . . ";
    console.out->flush();
    ask(console);
    *console.out << "\r\n";
    return std::nullopt;
}

} // namespace platform::wincmd
