#pragma once

#include "shell/TForm1.h"

#include "platform/tests/TempFolder.h"

#include <QListView>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace modgate::test {

// Batches run through the project's own interpreter, without a terminal
// window: their output goes to modgate.log.
inline void useOwnInterpreterWithoutDesktop() {
    ::unsetenv("COMSPEC");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

// A stand-in game at `relative` + "bin/release/Homeworld2.exe": it notes its
// folder and arguments, one per line, in launched.txt beside it, then ends.
// Returns the program's path.
inline std::filesystem::path installStandInGame(platform::test::TempFolder& folder, const std::string& relative) {
    const std::filesystem::path program =
        folder.write(relative + "bin/release/Homeworld2.exe",
                     "#!/bin/sh\n"
                     "{ echo \"folder: $(pwd)\"; for a in \"$@\"; do echo \"argument: $a\"; done; }"
                     " > \"$(dirname \"$0\")/launched.part\"\n"
                     "mv \"$(dirname \"$0\")/launched.part\" \"$(dirname \"$0\")/launched.txt\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

// The game runs on its own, detached from the launcher: waits for its note
// in the release folder and returns it.
inline std::string waitForLaunch(platform::test::TempFolder& folder, const std::filesystem::path& release) {
    const std::filesystem::path note = release / "launched.txt";
    for (int i = 0; i < 500 && !std::filesystem::exists(note); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return folder.read(std::filesystem::relative(note, folder.path()).string());
}

// A double click on a row of the mod list, as the mouse makes it.
inline void doubleClickRow(TForm1& form, int row) {
    QListView* list = form.List_mod;
    const QRect place = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

} // namespace modgate::test
