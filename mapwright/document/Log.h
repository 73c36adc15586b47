#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mapwright {

// Progress lines shown in the "Log" tab. Lines are only ever added; the window
// listens so it can append each line as it comes.
class Log {
public:
    void add(std::string line) {
        lines_.push_back(std::move(line));
        if (listener_)
            listener_(lines_.back());
    }
    const std::vector<std::string>& lines() const { return lines_; }
    void setListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> listener_;
};

} // namespace mapwright
