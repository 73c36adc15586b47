// The map generator: one main window, whose creation runs the start-up, or a
// headless command when the first argument is an option.
#include "cli/CommandLine.h"
#include "toolkit/DisplayCheck.h"
#include "window/TForm1.h"

#include <QApplication>

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]).starts_with("--"))
        return mapwright::CommandLine::run({argv + 1, argv + argc}, std::cout, std::cerr);
    if (!toolkit::displayNamed(argc, argv, "mapwright", "the map generator"))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane Map Generator");
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("mapwright");
    mapwright::TForm1 form;
    form.show();
    return app.exec();
}
