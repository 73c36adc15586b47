#pragma once

#include <QWidget>

#include <memory>

// The program a soak binary drives: its name (the folder of the sample
// workspace it works in) and its main window, made as the program makes it.
extern const char* const soakProgram;
std::unique_ptr<QWidget> makeSoakWindow();
