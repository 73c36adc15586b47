#include "BatchRunner.h"
#include "SoakWindow.h"
#include "TForm1.h"

const char* const soakProgram = "modgate";

std::unique_ptr<QWidget> makeSoakWindow() { return std::make_unique<TForm1>(modgate::systemBatchRunner()); }
