/*
 * Checks how text is split into and joined from lines, and how readFile and writeFile treat real
 * files in a TempFolder. Paths are given in Windows form and must resolve below the current
 * folder. A write has to end in one of two ways: the whole new content is there, or an Error is
 * thrown and the old content stays. Counting folder entries shows that no temporary file remains.
 */
#include "platform/Error.h"
#include "platform/TextFile.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

TEST(TextFile, SplitsAtEveryLineEnd) {
    using Lines = std::vector<std::string>;
    // A line end closes a line and does not open another, so "a\r\n" is one line. The pair \r\n
    // counts once but \n\r twice, which puts an empty line into "a\n\rb".
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(splitLines(text), lines) << text;
}

TEST(TextFile, JoinsWithCrLf) {
    EXPECT_EQ(joinLines({"a", "b"}, FinalBreak::Yes), "a\r\nb\r\n");
    EXPECT_EQ(joinLines({"a", "b"}, FinalBreak::No), "a\r\nb");
    // No lines give no bytes even with a final break, while a single empty line gives one break,
    // so the two stay distinct.
    EXPECT_EQ(joinLines({}, FinalBreak::Yes), "");
    EXPECT_EQ(joinLines({""}, FinalBreak::Yes), "\r\n");
}

TEST(TextFile, WriteReplacesWholeAndKeepsBytes) {
    test::TempFolder temp;
    // The nine bytes include two that are not valid UTF-8, so any conversion on the way would
    // show.
    const std::string bytes("x=\x80\xff\r\nend", 9);
    // The folder sub does not exist, so the ".." has to be resolved before the system looks up the
    // path.
    writeFile("sub\\..\\out.txt", "old old old");
    writeFile("out.txt", bytes);
    EXPECT_EQ(temp.read("out.txt"), bytes);
    EXPECT_EQ(readFile("OUT.TXT"), bytes);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);

    // A name close to the system's 255-byte limit is written and replaced too.
    const std::string longName = std::string(246, 'n') + ".obx";
    // 246 + 4 = 250 bytes leaves five to spare, too few for a temporary name that adds a longer
    // suffix.
    writeFile(longName, "first");
    writeFile(longName, "second");
    EXPECT_EQ(temp.read(longName), "second");
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
    test::TempFolder temp;
    temp.write("locked.ini", "keep");
    // Renaming over a file needs write permission on the folder, not on the file, so the file's
    // own mode has to be respected separately.
    std::filesystem::permissions(temp.path() / "locked.ini", std::filesystem::perms::owner_read);

    struct Case {
        const char* path;
        const char* message;
    };
    // The messages repeat the path as the caller spelled it, not the host path it resolves to.
    for (const Case& c : {Case{"locked.ini", "Cannot create file locked.ini"},
                          Case{"missing\\out.txt", "Cannot create file missing\\out.txt"},
                          Case{"Q:\\unmapped\\x.txt", "Cannot create file Q:\\unmapped\\x.txt"}}) {
        try {
            writeFile(c.path, "new");
            ADD_FAILURE() << c.path << " was written";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(temp.read("locked.ini"), "keep");
}

TEST(TextFile, WritingThroughALinkReplacesTheFileItNames) {
    namespace fs = std::filesystem;
    test::TempFolder temp;
    temp.write("real/settings.ini", "old");
    fs::create_directories(temp.path() / "work");
    // A chain: an absolute link to a relative one.
    fs::create_symlink("../real/settings.ini", temp.path() / "work/middle.ini");
    // The relative link counts from work, the folder it lies in, not from the current folder.
    fs::create_symlink(temp.path() / "work/middle.ini", temp.path() / "work/settings.ini");
    writeFile("work\\settings.ini", "new");
    // A rename onto the link's own name would have turned it into a plain file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.path() / "work/settings.ini")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.path() / "work/middle.ini")));
    EXPECT_EQ(temp.read("real/settings.ini"), "new");
    // The temporary file was made beside the real file and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path() / "real"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path() / "work"), {}), 2);

    // A link to a read-only file is refused like the file itself.
    fs::permissions(temp.path() / "real/settings.ini", fs::perms::owner_read);
    EXPECT_THROW(writeFile("work\\settings.ini", "newer"), Error);
    EXPECT_EQ(temp.read("real/settings.ini"), "new");
}

// Runs steps in a child process without privileges, so a folder without write
// permission holds even when the tests run as root. Returns the child's exit code.
int runUnprivileged(const std::function<int()>& steps) {
    // The child has copies of the caller's objects, TempFolder included. Leaving by _exit runs no
    // destructors, so the folder stays for the parent. The steps must catch their own exceptions,
    // or the child would unwind into the test code.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        ::_exit(steps());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TextFile, WritableFileInALockedFolderIsWrittenInPlace) {
    namespace fs = std::filesystem;
    test::TempFolder temp;
    temp.write("locked/option.ini", "old");
    temp.write("locked/readonly.ini", "keep");
    // mkdtemp gives access to the owner alone; the unprivileged child needs execute permission
    // here to reach locked.
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(temp.path() / "locked/option.ini", fs::perms::all);
    fs::permissions(temp.path() / "locked/readonly.ini", fs::perms::owner_read | fs::perms::others_read);
    // Without write permission on the folder, no temporary file can be made or renamed there,
    // which leaves writing in place.
    fs::permissions(temp.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
    const int code = runUnprivileged([] {
        try {
            writeFile("locked\\option.ini", "new\r\n");
        } catch (const Error&) {
            return 1;
        }
        int refused = 0;
        for (const char* path : {"locked\\new.ini", "locked\\readonly.ini"}) {
            try {
                writeFile(path, "x");
            } catch (const Error& error) {
                // Counts a refusal when the message matches exactly; both paths must be refused
                // for the child to return 0.
                refused += std::string(error.what()) == std::string("Cannot create file ") + path;
            }
        }
        return refused == 2 ? 0 : 2;
    });
    fs::permissions(temp.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(temp.read("locked/option.ini"), "new\r\n");
    EXPECT_EQ(temp.read("locked/readonly.ini"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path() / "locked"), {}), 2);
}

TEST(TextFile, ReadingAMissingFileFails) {
    test::TempFolder temp;
    EXPECT_THROW(readFile("nothing.txt"), Error);
}
