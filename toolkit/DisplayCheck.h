#pragma once

#include <string_view>

namespace toolkit {

// Qt ends a program that finds no display with an abort and a core dump. A
// window program asks this first, so a user who starts it from a terminal
// without a desktop gets one plain line instead. True when a display or a Qt
// platform is named (by DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or
// "-platform"); otherwise writes "PROGRAM: no display to show WHAT on ..." to
// standard error and gives false.
bool displayNamed(int argc, char** argv, std::string_view program, std::string_view what);

} // namespace toolkit
