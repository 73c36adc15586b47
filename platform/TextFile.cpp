#include "platform/TextFile.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void throwCannotCreate(const std::string& path) { throw Error("Cannot create file " + path); }

std::string readFile(std::string_view path) {
    const std::string host = hostPath(path).string();
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        throw Error("Cannot open file " + std::string(path));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            throw Error("Cannot read file " + std::string(path));
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> readLines(std::string_view path) { return splitLines(readFile(path)); }

std::string joinLines(const std::vector<std::string>& lines, FinalBreak finalBreak) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalBreak == FinalBreak::Yes)
            text += "\r\n";
    }
    return text;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The file a link names, following a chain of links; the path itself when it
// is no link. A link replaced by a plain file would cut the user's setup.
std::filesystem::path linkTarget(std::filesystem::path host) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(host, ec)))
            return host;
        const std::filesystem::path target = std::filesystem::read_symlink(host, ec);
        if (ec)
            return host;
        host = target.is_absolute() ? target : host.parent_path() / target;
    }
    return host;
}

// Writes over the file itself: for a writable file in a folder where no
// temporary file can be made. A failure on the way can leave it cut short,
// which is why this is only the second way.
bool writeInPlace(const std::filesystem::path& host, std::string_view bytes) {
    const int fd = ::open(host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

void writeFile(std::string_view path, std::string_view bytes) {
    const std::string program(path);
    const auto host = linkTarget(hostPath(path));
    struct stat old {};
    const bool replacing = ::stat(host.c_str(), &old) == 0;
    // The read-only attribute of the original system: a file without write
    // permission is not replaced, whoever runs the program.
    if (replacing && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0))
        throwCannotCreate(program);

    const auto folder = host.has_parent_path() ? host.parent_path() : std::filesystem::path(".");
    // The temporary name starts like the file's, cut short so that a name near
    // the system's 255-byte limit can still be replaced.
    std::string temp = (folder / ("." + host.filename().string().substr(0, 64) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int error = errno;
        if (replacing && (error == EACCES || error == EPERM || error == EROFS) && ::access(host.c_str(), W_OK) == 0 &&
            writeInPlace(host, bytes))
            return;
        throwCannotCreate(program);
    }
    bool ok = writeAll(fd, bytes);
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0644;
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
        ::unlink(temp.c_str());
        throwCannotCreate(program);
    }
}

void writeLines(std::string_view path, const std::vector<std::string>& lines, FinalBreak finalBreak) {
    writeFile(path, joinLines(lines, finalBreak));
}

} // namespace platform
