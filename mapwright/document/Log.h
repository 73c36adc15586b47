#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mapwright {

// Progress lines shown in the "Log" tab. Lines are added one by one, and the
// whole log can be emptied; the window listens so it can follow each change.
class Log {
public:
    void add(std::string line) {
        lines_.push_back(std::move(line));
        if (listener_)
            listener_(lines_.back());
    }
    // Empties the log ("print to LOG keyboard shortcuts" starts afresh).
    void clear() {
        lines_.clear();
        if (clearedListener_)
            clearedListener_();
    }
    const std::vector<std::string>& lines() const { return lines_; }
    void setListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
    void setClearedListener(std::function<void()> listener) { clearedListener_ = std::move(listener); }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> listener_;
    std::function<void()> clearedListener_;
};

} // namespace mapwright
