#include "levelfile/LineIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace mapwright {
namespace {

// The high bit of each byte of `word` that is zero, and no other bit.
std::uint64_t zeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~((((word & kLow7) + kLow7) | word) | kLow7);
}

// How many of the eight bytes at `at` come before the first CR or LF; 8 when
// there is none, as for most words of a script.
std::size_t bytesBeforeLineEnd(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t ends = zeroBytes(word ^ (kOnes * '\n')) | zeroBytes(word ^ (kOnes * '\r'));
    if (ends == 0)
        return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(ends)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(ends)) / 8;
}

} // namespace

void LineIndex::countTo(std::size_t offset) const {
    const std::size_t end = std::min(offset + 1, text_.size());
    std::size_t at = counted_;
    while (at < end) {
        if (at + 8 <= end) {
            const std::size_t plain = bytesBeforeLineEnd(text_.data() + at);
            at += plain;
            if (plain == 8)
                continue;
        }
        const char c = text_[at++];
        if (c != '\n' && c != '\r')
            continue;
        if (at < text_.size() && (text_[at] == '\r' || text_[at] == '\n') && text_[at] != c)
            ++at;
        starts_.push_back(at);
    }
    counted_ = std::max(counted_, at);
}

std::size_t LineIndex::lineCount() const {
    countTo(text_.size());
    return starts_.size();
}

std::size_t LineIndex::lineOf(std::size_t offset) const {
    countTo(offset);
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                    starts_.begin());
}

std::size_t LineIndex::startOf(std::size_t line) const {
    if (line == 0)
        return 0;
    // Each line end found answers one more line; stop once this one is known.
    while (starts_.size() < line && counted_ < text_.size())
        countTo(std::min(text_.size(), counted_ + 4096));
    return line <= starts_.size() ? starts_[line - 1] : text_.size();
}

} // namespace mapwright
