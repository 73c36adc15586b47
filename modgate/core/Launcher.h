#pragma once

#include "BatchRunner.h"
#include "ExtraParameters.h"
#include "ModList.h"
#include "PlayerProfile.h"
#include "SettingsRecord.h"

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

    struct FolderResult {
        FolderStatus status = FolderStatus::None;
        bool profileLoaded = false;   // the profile reader is to run again
    };

    // The Check folder button: tells whether the folder holds the game,
    // empties the mod list and loads the folder's player profile.
    FolderResult checkFolder(const std::string& gameFolder);
    // Each change of the folder edit: as the check, storing the text as line 0.
    FolderResult changeFolder(const std::string& gameFolder);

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
