/*
 * Gives the soak the name modgate and its window, run on the system batch runner.
 */
#include "core/BatchRunner.h"
#include "shell/TForm1.h"
#include "soak/SoakWindow.h"

const char* const soakProgram = "modgate";

std::unique_ptr<QWidget> makeSoakWindow() { return std::make_unique<TForm1>(modgate::systemBatchRunner()); }
