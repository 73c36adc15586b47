#include "document/NameValueList.h"

#include "platform/HostPath.h"

#include <algorithm>
#include <iterator>

namespace mapwright {

std::string_view NameValueList::nameOf(std::string_view row) {
    const auto at = row.find('=');
    return at == std::string_view::npos ? std::string_view{} : row.substr(0, at);
}

std::string_view NameValueList::valueOf(std::string_view row) {
    const auto at = row.find('=');
    return at == std::string_view::npos ? row : row.substr(at + 1);
}

std::optional<std::size_t> NameValueList::find(std::string_view name) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string_view row = rows_[i];
        if (hasName(row) && platform::equalsIgnoringCase(nameOf(row), name))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> NameValueList::lookup(std::string_view name) const {
    if (const auto at = find(name))
        return value(*at);
    return std::nullopt;
}

void NameValueList::setName(std::size_t i, std::string_view name) {
    std::string text(name);
    text += '=';
    text += value(i);
    rows_[i] = std::move(text);
}

void NameValueList::setValue(std::size_t i, std::string_view value) {
    std::string text(name(i));
    text += '=';
    text += value;
    rows_[i] = std::move(text);
}

bool NameValueList::setValue(std::string_view name, std::string_view value) {
    const auto at = find(name);
    if (!at)
        return false;
    setValue(*at, value);
    return true;
}

std::vector<std::string> NameValueList::splice(std::size_t position, std::size_t count,
                                               std::vector<std::string> rows) {
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(position);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    std::vector<std::string> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    // Rows that stay in place are moved into, not erased and inserted, so a
    // change of one row costs nothing beyond it.
    const std::size_t common = std::min(count, rows.size());
    std::move(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(common), first);
    if (count > common)
        rows_.erase(first + static_cast<std::ptrdiff_t>(common), last);
    else
        rows_.insert(first + static_cast<std::ptrdiff_t>(common),
                     std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(common)),
                     std::make_move_iterator(rows.end()));
    return taken;
}

} // namespace mapwright
