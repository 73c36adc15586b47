#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mapwright {

// Ordered text rows, each stored as name "=" value. The name is the text before
// the first "="; a row without "=" has an empty name and its whole text is its
// value. Names need not be unique. The option store, the player parameters and
// the level document are such lists.
class NameValueList {
public:
    NameValueList() = default;
    explicit NameValueList(std::vector<std::string> rows) : rows_(std::move(rows)) {}

    static std::string_view nameOf(std::string_view row);
    static std::string_view valueOf(std::string_view row);
    static bool hasName(std::string_view row) { return row.find('=') != std::string_view::npos; }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const std::string& row(std::size_t i) const { return rows_[i]; }
    std::string_view name(std::size_t i) const { return nameOf(rows_[i]); }
    std::string_view value(std::size_t i) const { return valueOf(rows_[i]); }
    const std::vector<std::string>& rows() const { return rows_; }

    // The first row whose name equals `name`, letter case ignored. Rows without
    // "=" are never found.
    std::optional<std::size_t> find(std::string_view name) const;
    // The value of the first row named `name`, or nothing.
    std::optional<std::string_view> lookup(std::string_view name) const;

    void setRow(std::size_t i, std::string text) { rows_[i] = std::move(text); }
    void setName(std::size_t i, std::string_view name);
    void setValue(std::size_t i, std::string_view value);
    // Sets the value of the first row named `name`; false when there is none.
    bool setValue(std::string_view name, std::string_view value);

    void append(std::string row) { rows_.push_back(std::move(row)); }
    void remove(std::size_t i) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i)); }
    void clear() { rows_.clear(); }
    void assign(std::vector<std::string> rows) { rows_ = std::move(rows); }
    // Replaces `count` rows at `position` by `rows`; returns the rows taken out.
    std::vector<std::string> splice(std::size_t position, std::size_t count, std::vector<std::string> rows);
    // Takes every row out, leaving the list empty.
    std::vector<std::string> takeAll() { return std::exchange(rows_, {}); }

private:
    std::vector<std::string> rows_;
};

} // namespace mapwright
