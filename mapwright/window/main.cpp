// The map generator: one main window, whose creation runs the start-up.
#include "TForm1.h"
#include "platform/InfoOptions.h"

#include <QApplication>

#include <iostream>

namespace {

constexpr platform::ProgramInfo info{
    "mapwright", PROGRAM_VERSION,
    "Usage: mapwright [--help | --version]\n"
    "The Morvane map generator for Homeworld 2. It works in the current folder,\n"
    "which holds its scripts and data folders; the menu entry starts it in\n"
    "~/.local/share/mapwright.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"};

} // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::answerInfoOptions(argc, argv, info, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane Map Generator");
    mapwright::TForm1 form;
    form.show();
    return app.exec();
}
