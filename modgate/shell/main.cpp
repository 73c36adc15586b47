/*
 * Starts the launcher: answers the information options, makes sure there is a display, then builds
 * the application and its main window and runs the event loop. The options are handled before
 * anything of Qt's is created, so the help text also works on a host without a display.
 */
#include "platform/InfoOptions.h"
#include "shell/SkinPictures.h"
#include "shell/TForm1.h"
#include "toolkit/DisplayCheck.h"

#include <QApplication>

#include <iostream>

namespace {

constexpr platform::ProgramInfo info{
    "modgate", PROGRAM_VERSION,
    "Usage: modgate [--help | --version]\n"
    "The Morvane mod launcher for Homeworld 2. It works in the current folder,\n"
    "which holds settings.ini, param.ini and its shader sets; the menu entry\n"
    "starts it in ~/.local/share/modgate. Game paths such as C:\\games\\Homeworld2\\\n"
    "are found through the Wine prefix named by WINEPREFIX, else the one kept with\n"
    "the game folder in wineprefix.txt (default ~/.wine). When the folder names no\n"
    "game, the game is looked for in the Wine, Lutris, Bottles, Heroic, PlayOnLinux\n"
    "and Steam prefixes of your home.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"};

} // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::answerInfoOptions(argc, argv, info, std::cout, std::cerr))
        return *status;
    // Without a usable display QApplication would abort the process, so this is checked first and
    // ends with status 1.
    if (!toolkit::displayNamed(argc, argv, "modgate", "the launcher"))
        return 1;
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(skin::applicationIcon()));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("modgate");
    // The tray icon keeps the launcher alive while its windows are hidden.
    app.setQuitOnLastWindowClosed(false);
    // Widgets need a living QApplication. Declared after it, the form is also destroyed before it.
    TForm1 form(modgate::systemBatchRunner());
    // Set before the background offer starts.
    form.setGameSearch([] { return modgate::GameFinder::forUser().find(); });
    form.show();
    form.offerFoundGamesInBackground();
    return app.exec();
}
