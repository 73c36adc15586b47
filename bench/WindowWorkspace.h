#pragma once

#include "platform/Reporter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace bench {

// A program folder of its own with an empty scripts folder, the current
// folder while it lives, removed at the end: a window built in it starts as
// in a fresh workspace.
class WindowWorkspace {
public:
    explicit WindowWorkspace(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        std::filesystem::create_directories(path_ / "scripts");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~WindowWorkspace() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    WindowWorkspace(const WindowWorkspace&) = delete;
    WindowWorkspace& operator=(const WindowWorkspace&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// What a benchmark's window reports goes to standard error.
class PrintingReporter : public platform::Reporter {
public:
    void showError(const std::string& message) override { std::fprintf(stderr, "%s\n", message.c_str()); }
};

} // namespace bench
