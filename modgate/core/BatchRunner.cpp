#include "core/BatchRunner.h"

#include "platform/TextFile.h"

namespace modgate {

BatchRunner::BatchRunner(FindInterpreter find, RunAndWait run) : find_(std::move(find)), run_(std::move(run)) {}

void BatchRunner::write(const std::string& fileName, const std::string& text) const {
    platform::writeFile(fileName, text);
}

void BatchRunner::run(const std::string& fileName, BatchName name) const {
    const std::string interpreter = find_();
    if (interpreter.empty())
        return;
    // The quotes are part of the argument, as on the Windows command line.
    run_(interpreter, {"/c", name == BatchName::Quoted ? '"' + fileName + '"' : fileName});
}

void BatchRunner::writeAndRun(const std::string& fileName, const std::string& text, BatchName name) const {
    write(fileName, text);
    run(fileName, name);
}

} // namespace modgate
