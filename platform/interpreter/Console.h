#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace platform::wincmd {

// Where a command writes and where it reads an answer typed by the user.
// Redirections replace these for one command.
struct Console {
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // One line typed by the user; nullopt when there is nobody to answer.
    std::function<std::optional<std::string>()> readLine;
};

} // namespace platform::wincmd
