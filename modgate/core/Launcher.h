#pragma once

#include "core/BatchRunner.h"
#include "core/ExtraParameters.h"
#include "core/ModList.h"
#include "core/PlayerProfile.h"
#include "core/SettingsRecord.h"
#include "core/TypedFolder.h"

#include <string>

namespace modgate {

enum class FolderStatus { None, Failed, Success };

inline constexpr const char* folderSuccessText = "Folder load sucess..";
inline constexpr const char* folderFailureText = "Folder load failed..";

// The launcher's shared state: the settings record, the mod list, the extra
// parameters and the player profile, with the batch runner they use. The game
// folder is not kept here: it is always the folder edit's current text, which
// the window passes in.
class Launcher {
public:
    explicit Launcher(BatchRunner runner);

    SettingsRecord& settings() { return settings_; }
    const SettingsRecord& settings() const { return settings_; }
    ModList& modList() { return modList_; }
    const ModList& modList() const { return modList_; }
    ExtraParameters& parameters() { return parameters_; }
    PlayerProfile& profile() { return profile_; }
    const PlayerProfile& profile() const { return profile_; }
    const BatchRunner& runner() const { return runner_; }

    // The Check folder button and each change of the folder edit run these
    // in order: the status (shown at once), the text kept as line 0 (a change
    // only), the mod list emptied, the folder's player profile loaded (true
    // when the profile reader is to run again; throws platform::Error when the
    // profile is there but cannot be read). The window shows each step's
    // result before the next, so a failing step leaves nothing half shown.
    static FolderStatus folderStatus(const std::string& gameFolder);
    // A folder the game cannot use is never kept: the folder applied before
    // the typing began (applied, "" for none) is kept, not a half-typed text.
    void storeFolder(const TypedFolder& folder, const std::string& applied) {
        settings_.setLine(SettingsRecord::GameFolder, folder.usable() ? folder.bytes() : applied);
    }
    bool loadProfile(const std::string& gameFolder) { return profile_.loadIfExists(gameFolder); }

    void refreshModList(const std::string& gameFolder) { modList_.refresh(gameFolder, runner_); }
    // A click on a mod remembers it; the file is written at the next save.
    void rememberMod(const std::string& mod) { settings_.setLine(SettingsRecord::LastUsedMod, mod); }

    void saveSettings() const { settings_.save(); }

private:
    BatchRunner runner_;
    SettingsRecord settings_;
    ModList modList_;
    ExtraParameters parameters_;
    PlayerProfile profile_;
};

} // namespace modgate
