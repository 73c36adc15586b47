/*
 * Gives the soak the name mapwright and a fresh main window.
 */
#include "soak/SoakWindow.h"
#include "window/TForm1.h"

const char* const soakProgram = "mapwright";

std::unique_ptr<QWidget> makeSoakWindow() { return std::make_unique<mapwright::TForm1>(); }
