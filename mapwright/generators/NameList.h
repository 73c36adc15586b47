#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

// An ordered list of names with at most one selected entry, as a list box holds
// them. Duplicates and empty names are allowed.
class NameList {
public:
    NameList() = default;
    explicit NameList(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    const std::vector<std::string>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }

    int selectedIndex() const { return selected_; }
    bool hasSelection() const { return selected_ >= 0; }
    const std::string& selectedText() const { return at(selected_); }
    // An index outside the list selects nothing.
    void select(int index);

    // Replacing, removing or clearing entries leaves no entry selected.
    void replace(std::vector<std::string> entries);
    void append(std::string name);
    void removeAt(int index);
    void clear();

    // Replaces the entries by the lines of a text file when it exists; a
    // missing file leaves the list as it is. Returns whether it was loaded.
    bool loadIfExists(std::string_view path);

private:
    std::vector<std::string> entries_;
    int selected_ = -1;
};

} // namespace mapwright
