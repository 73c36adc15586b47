#include "document/LevelDocument.h"

#include <algorithm>
#include <atomic>

namespace mapwright {

void LevelDocument::inserting(std::size_t first, std::size_t count) {
    if (listener_)
        listener_->rowsAboutToBeInserted(first, first + count - 1);
}

void LevelDocument::inserted() {
    if (listener_)
        listener_->rowsInserted();
}

void LevelDocument::changed(std::size_t row) {
    editions_[row] = newEdition();
    if (listener_)
        listener_->rowChanged(row);
}

std::uint64_t LevelDocument::newEdition() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// New editions for `count` rows inserted at `position`.
void LevelDocument::newEditions(std::size_t position, std::size_t count) {
    const auto at = editions_.insert(editions_.begin() + static_cast<std::ptrdiff_t>(position), count, 0);
    std::generate(at, at + static_cast<std::ptrdiff_t>(count), newEdition);
}

void LevelDocument::append(std::string_view key, std::string_view value) {
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text += key;
    text += '=';
    text += value;
    if (currentRow_ < rows_.size() && this->key(currentRow_).empty() && this->value(currentRow_).empty()) {
        if (journal_)
            journal_->changed(currentRow_, rows_.row(currentRow_));
        rows_.setRow(currentRow_, std::move(text));
        changed(currentRow_);
        return;
    }
    appendLine(std::move(text));
}

void LevelDocument::appendLine(std::string text) {
    if (journal_)
        journal_->inserted(rows_.size(), 1);
    inserting(rows_.size(), 1);
    rows_.append(std::move(text));
    editions_.push_back(newEdition());
    inserted();
}

void LevelDocument::appendLines(const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    if (journal_)
        journal_->inserted(rows_.size(), texts.size());
    inserting(rows_.size(), texts.size());
    for (const auto& text : texts)
        rows_.append(text);
    newEditions(editions_.size(), texts.size());
    inserted();
}

void LevelDocument::remove(std::size_t position) {
    if (listener_)
        listener_->rowsAboutToBeRemoved(position, position);
    auto taken = rows_.splice(position, 1, {});
    editions_.erase(editions_.begin() + static_cast<std::ptrdiff_t>(position));
    if (journal_)
        journal_->removed(position, std::move(taken.front()));
    if (listener_)
        listener_->rowsRemoved();
}

void LevelDocument::clear() {
    if (listener_)
        listener_->aboutToReset();
    auto taken = rows_.takeAll();
    editions_.clear();
    if (journal_)
        journal_->replacedAll(0, std::move(taken));
    currentRow_ = 0;
    if (listener_)
        listener_->reset();
}

void LevelDocument::replaceAll(std::vector<std::string> rows) {
    if (listener_)
        listener_->aboutToReset();
    const std::size_t count = rows.size();
    auto taken = rows_.takeAll();
    rows_.assign(std::move(rows));
    editions_.clear();
    newEditions(0, count);
    if (journal_)
        journal_->replacedAll(count, std::move(taken));
    currentRow_ = 0;
    if (listener_)
        listener_->reset();
}

std::vector<std::string> LevelDocument::splice(std::size_t position, std::size_t count,
                                               std::vector<std::string> rows) {
    // A change that bypassed the history may have left fewer rows than it
    // remembers; it then changes what is there rather than past the end.
    position = std::min(position, rows_.size());
    count = std::min(count, rows_.size() - position);
    if (count == rows.size()) {
        auto taken = rows_.splice(position, count, std::move(rows));
        for (std::size_t i = 0; i < count; ++i)
            changed(position + i);
        return taken;
    }
    if (position == 0 && count == rows_.size() && count > 0 && !rows.empty()) {
        if (listener_)
            listener_->aboutToReset();
        auto taken = rows_.takeAll();
        rows_.assign(std::move(rows));
        editions_.clear();
        newEditions(0, rows_.size());
        if (listener_)
            listener_->reset();
        return taken;
    }
    std::vector<std::string> taken;
    if (count > 0) {
        if (listener_)
            listener_->rowsAboutToBeRemoved(position, position + count - 1);
        taken = rows_.splice(position, count, {});
        const auto first = editions_.begin() + static_cast<std::ptrdiff_t>(position);
        editions_.erase(first, first + static_cast<std::ptrdiff_t>(count));
        if (listener_)
            listener_->rowsRemoved();
    }
    if (!rows.empty()) {
        inserting(position, rows.size());
        const std::size_t added = rows.size();
        rows_.splice(position, 0, std::move(rows));
        newEditions(position, added);
        inserted();
    }
    return taken;
}

void LevelDocument::setKey(std::size_t i, std::string_view key) {
    if (journal_)
        journal_->changed(i, rows_.row(i));
    rows_.setName(i, key);
    changed(i);
}

void LevelDocument::setValue(std::size_t i, std::string_view value) {
    if (journal_)
        journal_->changed(i, rows_.row(i));
    rows_.setValue(i, value);
    changed(i);
}

void LevelDocument::setText(std::size_t i, std::string text) {
    if (journal_)
        journal_->changed(i, rows_.row(i));
    rows_.setRow(i, std::move(text));
    changed(i);
}

} // namespace mapwright
