/*
 * Keeps dated copies of the player's shaders folder beside it in the data folder, and brings the
 * newest back. The disk is the only record: the copies are listed anew each time, and their age is
 * told by sorting their names. A folder equal to one of the given sets is not the player's own
 * work and is not copied. restore calls keep before it replaces the present folder, so the
 * player's own shaders are not lost.
 */
#include "core/ShaderBackups.h"

#include "core/GamePaths.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace modgate {
namespace {

// Every entry below folder by its relative name: a file's bytes, a folder's "".
std::optional<std::map<fs::path, std::string>> treeOf(const fs::path& folder) {
    std::map<fs::path, std::string> tree;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec)
            return std::nullopt;
        std::string bytes;
        if (it->is_regular_file(ec)) {
            std::ifstream in(it->path(), std::ios::binary);
            // One unreadable file spoils the whole tree, as a tree with a gap could pass for equal
            // to another.
            if (!in)
                return std::nullopt;
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        tree.emplace(it->path().lexically_relative(folder), std::move(bytes));
    }
    // A folder that cannot be opened, or a step that fails, leaves the iterator at its end with ec
    // set. Without this test a part of the tree would be returned as the whole.
    if (ec)
        return std::nullopt;
    return tree;
}

bool sameTree(const fs::path& a, const fs::path& b) {
    const auto first = treeOf(a);
    // A tree that cannot be read equals nothing, not even another unreadable one, so doubt leads
    // to a copy being made and not to one being skipped.
    return first && first == treeOf(b);
}

std::string stamp(ShaderBackups::Clock::time_point now) {
    const std::time_t time = ShaderBackups::Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    // Year first and fixed widths, so sorting the names as text puts them in time order.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool isCopyName(const std::string& name) { return name.rfind(ShaderBackups::namePrefix, 0) == 0; }

} // namespace

ShaderBackups::ShaderBackups(std::string gameFolder, std::vector<fs::path> sets)
    : gameFolder_(std::move(gameFolder)), sets_(std::move(sets)) {}

std::string ShaderBackups::shadersFolder() const { return dataFolderPath(gameFolder_) + "shaders"; }

fs::path ShaderBackups::hostData() const { return platform::hostPath(dataFolderPath(gameFolder_)); }

bool ShaderBackups::isSet(const fs::path& folder) const {
    return std::any_of(sets_.begin(), sets_.end(), [&](const fs::path& set) {
        std::error_code ec;
        return fs::is_directory(set, ec) && sameTree(folder, set);
    });
}

std::vector<std::string> ShaderBackups::copies() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(hostData(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        // is_directory follows links, so a link to a folder has to be ruled out separately.
        if (isCopyName(name) && it->is_directory(kind) && !it->is_symlink(kind))
            names.push_back(name);
    }
    // Oldest first; keep and restore rely on the last one being the newest.
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = dataFolderPath(gameFolder_) + platform::windowsName(name);
    return names;
}

std::optional<std::string> ShaderBackups::keep(Clock::time_point now) const {
    const fs::path shaders = platform::hostPath(shadersFolder());
    std::error_code ec;
    if (!fs::is_directory(shaders, ec) || isSet(shaders))
        return std::nullopt;
    const std::vector<std::string> before = copies();
    // Unchanged since the newest copy: that one is returned and nothing is written.
    if (!before.empty() && sameTree(shaders, platform::hostPath(before.back())))
        return before.back();

    const fs::path data = hostData();
    std::string name = namePrefix + stamp(now);
    // Further copies in the same second get "-02" to "-99". The zero keeps "-02" before "-10" when
    // sorted, and the plain name comes before both.
    for (int n = 2; fs::exists(data / name, ec) && n < 100; ++n)
        name = namePrefix + stamp(now) + (n < 10 ? "-0" : "-") + std::to_string(n);
    const std::string copy = dataFolderPath(gameFolder_) + name;
    // Made under a hidden name and renamed when whole: a copy cut short is
    // never taken for the player's shaders.
    const fs::path part = data / ("." + name + ".part");
    // Clears away the unfinished copy and throws, so the code after a call to it does not run.
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(part, ignored);
        throw platform::Error("Cannot keep " + shadersFolder() + " as " + copy + " before the switch: " + why);
    };
    // Still taken after "-99": the rename must not meet an existing copy.
    if (fs::exists(data / name, ec))
        fail("too many copies made this second");
    fs::copy(shaders, part, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec)
        fail(ec.message());
    // Read back and compared before the rename, since the caller may replace the original once
    // keep returns.
    if (!sameTree(shaders, part))
        fail("the copy differs from the folder");
    fs::rename(part, data / name, ec);
    if (ec)
        fail(ec.message());

    std::vector<std::string> all = copies();
    // Adding to i avoids the wrap below zero that all.size() - kept would give with few copies.
    // With 2 more than kept, indexes 0 and 1 go, the oldest; one that cannot be removed does not
    // fail the call.
    for (std::size_t i = 0; i + kept < all.size(); ++i)
        fs::remove_all(platform::hostPath(all[i]), ec);
    return copy;
}

std::string ShaderBackups::restore(Clock::time_point now) const {
    const std::vector<std::string> all = copies();
    if (all.empty())
        throw platform::Error("No shaders were kept before a switch in " + dataFolderPath(gameFolder_) + ".");
    // Fixed before keep runs, which may add a newer copy of the present shaders; looked up later,
    // that copy would be the one restored.
    const std::string newest = all.back();
    const fs::path from = platform::hostPath(newest);
    fs::path shaders = platform::hostPath(shadersFolder());
    std::error_code ec;
    if (fs::exists(shaders, ec)) {
        // A failed keep throws here, before anything is removed.
        if (!isSet(shaders) && !sameTree(shaders, from))
            keep(now);
        fs::remove_all(shaders, ec);
        if (ec)
            throw platform::Error("Cannot remove " + shadersFolder() + " to restore " + newest + ": " + ec.message());
    } else {
        shaders = hostData() / "shaders";
    }
    // The copy is moved, not duplicated, so it leaves the list. If keep has just saved the
    // replaced shaders, the next restore brings those back.
    fs::rename(from, shaders, ec);
    if (ec)
        throw platform::Error("Cannot restore " + newest + " as " + shadersFolder() + ": " + ec.message());
    return newest;
}

} // namespace modgate
