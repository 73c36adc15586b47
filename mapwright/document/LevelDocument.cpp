#include "LevelDocument.h"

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
    if (listener_)
        listener_->rowChanged(row);
}

void LevelDocument::append(std::string_view key, std::string_view value) {
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text += key;
    text += '=';
    text += value;
    if (currentRow_ < rows_.size() && this->key(currentRow_).empty() && this->value(currentRow_).empty()) {
        rows_.setRow(currentRow_, std::move(text));
        changed(currentRow_);
        return;
    }
    appendLine(std::move(text));
}

void LevelDocument::appendLine(std::string text) {
    inserting(rows_.size(), 1);
    rows_.append(std::move(text));
    inserted();
}

void LevelDocument::appendLines(const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    inserting(rows_.size(), texts.size());
    for (const auto& text : texts)
        rows_.append(text);
    inserted();
}

void LevelDocument::remove(std::size_t position) {
    if (listener_)
        listener_->rowsAboutToBeRemoved(position, position);
    rows_.remove(position);
    if (listener_)
        listener_->rowsRemoved();
}

void LevelDocument::clear() {
    if (listener_)
        listener_->aboutToReset();
    rows_.clear();
    currentRow_ = 0;
    if (listener_)
        listener_->reset();
}

void LevelDocument::setKey(std::size_t i, std::string_view key) {
    rows_.setName(i, key);
    changed(i);
}

void LevelDocument::setValue(std::size_t i, std::string_view value) {
    rows_.setValue(i, value);
    changed(i);
}

void LevelDocument::setText(std::size_t i, std::string text) {
    rows_.setRow(i, std::move(text));
    changed(i);
}

} // namespace mapwright
