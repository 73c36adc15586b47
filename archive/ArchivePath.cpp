/*
 * Turns archive paths into one comparable form and compares them through it. A key is the path
 * with each character folded and its leading separators left out, so equal keys mean the same
 * path; hasKey gives that answer character by character and expects its key already folded.
 */
#include "archive/ArchivePath.h"

#include <algorithm>

namespace archive {
namespace {

// The game folds ASCII letters only; other bytes of its 8-bit names stay as they are.
char folded(char c) {
    if (c == '/')
        return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string ArchivePath::key(std::string_view path) {
    std::string key;
    key.reserve(path.size());
    for (const char c : path) {
        const char f = folded(c);
        if (f == '\\' && key.empty())
            continue;
        key.push_back(f);
    }
    return key;
}

bool ArchivePath::same(std::string_view a, std::string_view b) { return hasKey(a, key(b)); }

bool ArchivePath::hasKey(std::string_view path, std::string_view key) {
    // A path of nothing but separators has no such character, so the start becomes its length and
    // it matches the empty key.
    const std::size_t start = std::min(path.find_first_not_of("\\/"), path.size());
    if (path.size() - start != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (folded(path[start + i]) != key[i])
            return false;
    return true;
}

bool ArchivePath::hasExtension(std::string_view path, std::string_view extension) {
    return path.size() >= extension.size() && key(path.substr(path.size() - extension.size())) == key(extension);
}

std::string_view ArchivePath::fileName(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace archive
