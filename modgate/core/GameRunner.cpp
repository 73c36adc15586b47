/*
 * Carries the prefix in use into the process's own WINEPREFIX and PATH, from where child processes
 * inherit it. The constructor only notes the two values; start or choose must run before a
 * remembered or chosen prefix takes effect. Both end in apply, which builds the variables from the
 * noted values and not from the current ones, so repeated choices do not pile up folders on PATH.
 */
#include "core/GameRunner.h"

#include "core/GamePrefix.h"
#include "core/WinePrefixFile.h"

#include "platform/HostPath.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace modgate {
namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

GameRunner::GameRunner(fs::path home)
    : home_(std::move(home)), startPrefix_(environment("WINEPREFIX")), startPath_(environment("PATH")) {
    // An empty WINEPREFIX counts as none; otherwise it would win over the remembered prefix.
    if (startPrefix_ && startPrefix_->empty())
        startPrefix_.reset();
}

void GameRunner::start() {
    if (startPrefix_) {
        apply(fs::path(*startPrefix_), Source::Environment);
        return;
    }
    const auto remembered = WinePrefixFile::load();
    apply(remembered, remembered ? Source::Remembered : Source::Default);
}

void GameRunner::choose(const std::optional<fs::path>& prefix) {
    // The file comes first: if this throws, the prefix, its source and the environment stay as
    // they were.
    if (prefix)
        WinePrefixFile::save(*prefix);
    else
        WinePrefixFile::remove();
    if (prefix)
        apply(prefix, Source::Chosen);
    else
        apply(startPrefix_ ? std::optional<fs::path>(*startPrefix_) : std::nullopt,
              startPrefix_ ? Source::Environment : Source::Default);
}

void GameRunner::apply(const std::optional<fs::path>& prefix, Source source) {
    prefix_ = prefix;
    source_ = source;
    // Without a prefix the variable goes back to its value at the start, or is unset if it had
    // none.
    setEnvironment("WINEPREFIX", prefix ? std::optional<std::string>(prefix->string()) : startPrefix_);
    proton_ = prefix ? GamePrefix::protonFor(*prefix, home_) : std::nullopt;
    // Wine /p/files/bin/wine and a PATH of /usr/bin give "/p/files/bin:/usr/bin". With no PATH at
    // the start the colon is left out, since an empty entry means the current folder.
    if (proton_)
        setEnvironment("PATH", proton_->parent_path().string() + (startPath_ ? ":" + *startPath_ : std::string()));
    else
        setEnvironment("PATH", startPath_);
}

fs::path GameRunner::prefix() const { return prefix_ ? *prefix_ : platform::winePrefix(); }

std::string GameRunner::description() const {
    // Remembered shares the last wording with Chosen, as it was chosen in an earlier run.
    const char* from = source_ == Source::Environment ? "from WINEPREFIX"
                       : source_ == Source::Default   ? "the default"
                                                      : "chosen with the game folder";
    std::string text = "Wine prefix " + prefix().string() + " (" + from + "), run with ";
    if (proton_)
        return text + "Proton's wine " + proton_->string();
    text += "wine from PATH";
    if (prefix_ && GamePrefix::isSteamPrefix(*prefix_))
        text += ": no Proton found for this Steam prefix";
    return text;
}

} // namespace modgate
