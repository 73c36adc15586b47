#include "document/RowEdits.h"

#include "document/LevelDocument.h"

#include <utility>

namespace mapwright {

void RowEdits::inserted(std::size_t position, std::size_t count) {
    // Rows appended one after another, as a placement does, make one splice.
    if (!splices_.empty()) {
        Splice& last = splices_.back();
        if (last.other.empty() && last.position + last.count == position) {
            last.count += count;
            return;
        }
    }
    splices_.push_back({position, count, {}});
}

void RowEdits::removed(std::size_t position, std::string text) {
    std::vector<std::string> rows;
    rows.push_back(std::move(text));
    splices_.push_back({position, 0, std::move(rows)});
}

void RowEdits::changed(std::size_t position, std::string oldText) {
    std::vector<std::string> rows;
    rows.push_back(std::move(oldText));
    splices_.push_back({position, 1, std::move(rows)});
}

void RowEdits::replacedAll(std::size_t newCount, std::vector<std::string> oldRows) {
    if (newCount == 0 && oldRows.empty())
        return; // an empty document cleared
    splices_.push_back({0, newCount, std::move(oldRows)});
}

void RowEdits::flip(LevelDocument& document, Splice& splice) {
    const std::size_t count = splice.other.size();
    splice.other = document.splice(splice.position, splice.count, std::move(splice.other));
    splice.count = count;
}

void RowEdits::undo(LevelDocument& document) {
    for (auto it = splices_.rbegin(); it != splices_.rend(); ++it)
        flip(document, *it);
}

void RowEdits::redo(LevelDocument& document) {
    for (auto& splice : splices_)
        flip(document, splice);
}

void RowEdits::append(RowEdits&& later) {
    for (auto& splice : later.splices_) {
        if (splice.other.empty())
            inserted(splice.position, splice.count);
        else
            splices_.push_back(std::move(splice));
    }
    later.splices_.clear();
}

std::size_t RowEdits::bytes() const {
    std::size_t total = splices_.capacity() * sizeof(Splice);
    for (const auto& splice : splices_) {
        total += splice.other.capacity() * sizeof(std::string);
        for (const auto& row : splice.other)
            if (row.capacity() > std::string().capacity())
                total += row.capacity() + 1;
    }
    return total;
}

} // namespace mapwright
