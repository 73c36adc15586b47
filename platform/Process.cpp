#include "platform/Process.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// argv for exec, built before any fork so the child only calls async-signal-safe functions.
std::vector<char*> argumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

void writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

std::string findProgram(const std::string& name) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    const std::string folders(path);
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty PATH entry would mean the current folder; we never search it implicitly.
        if (end > start) {
            std::string candidate = folders.substr(start, end - start) + "/" + name;
            if (isExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

namespace {

int spawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const posix_spawn_file_actions_t* actions) {
    // posix_spawn, unlike execvp, never falls back to /bin/sh for a file it cannot execute.
    const std::string file = findProgram(program);
    if (file.empty())
        return -1;
    std::vector<char*> argv = argumentVector(program, arguments);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    ::sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, file.c_str(), actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (started != 0)
        return -1;
    return waitFor(pid);
}

} // namespace

int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    return spawnAndWait(program, arguments, nullptr);
}

int runAndWait(const std::string& program, const std::vector<std::string>& arguments, const std::string& outputFile) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                       0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int code = spawnAndWait(program, arguments, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    return code;
}

void startDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    const std::string file = findProgram(program);
    if (file.empty())
        throw Error("Cannot start " + program + ": " + std::strerror(ENOENT));
    std::vector<char*> argv = argumentVector(program, arguments);

    // The grandchild reports a failed chdir or exec through this pipe; a
    // successful exec closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw Error("Cannot start " + program + ": " + std::strerror(errno));

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw Error("Cannot start " + program + ": " + std::strerror(error));
    }
    if (child == 0) {
        // Middle process: leaves our session, starts the program and ends at
        // once, so the program is handed to init and we reap only this one.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int failure[2] = {2, errno};
            writeAll(report[1], failure, sizeof failure);
            ::_exit(1);
        }
        if (grandchild == 0) {
            // Failures are reported as the failing step and its errno: 1 the folder, 2 the program.
            int failure[2] = {1, 0};
            // Like a program given a console of its own: it does not read
            // our input, and it does not inherit the signals we block.
            if (const int nothing = ::open("/dev/null", O_RDONLY); nothing >= 0) {
                ::dup2(nothing, STDIN_FILENO);
                if (nothing != STDIN_FILENO)
                    ::close(nothing);
            }
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            if (::chdir(folder.c_str()) == 0) {
                ::execve(file.c_str(), argv.data(), environ);
                failure[0] = 2;
            }
            failure[1] = errno;
            writeAll(report[1], failure, sizeof failure);
            ::_exit(127);
        }
        ::_exit(0);
    }

    ::close(report[1]);
    int failure[2] = {0, 0};
    std::size_t got = 0;
    while (got < sizeof failure) {
        const ssize_t n = ::read(report[0], reinterpret_cast<char*>(failure) + got, sizeof failure - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(report[0]);
    waitFor(child);
    if (got == sizeof failure && failure[0] == 1)
        throw Error("Cannot start " + program + " in " + folder + ": " + std::strerror(failure[1]));
    if (got == sizeof failure)
        throw Error("Cannot start " + program + ": " + std::strerror(failure[1]));
}

} // namespace platform
