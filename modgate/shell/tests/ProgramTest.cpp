// The built modgate program where there is no window to show.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

TEST(ModgateProgram, WithoutADisplayItSaysSoInOneLineAndEnds) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "modgate";
    ASSERT_TRUE(fs::exists(program));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + program.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, "modgate: no display to show the launcher on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                      "start it on a desktop.\n");
}

} // namespace
