// param.ini and paraminfo.ini: both lists read, every description asked.
#include "fuzz/FuzzSandbox.h"

#include "modgate/core/ExtraParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder();
    const std::vector<std::string> files = fuzzing::parts(data, size, 2);
    fuzzing::putFile(modgate::ExtraParameters::parameterFile, files[0]);
    // Input with no "----" line leaves this part empty, so putFile removes the file left by the
    // previous run and load() meets a missing one.
    fuzzing::putFile(modgate::ExtraParameters::infoFile, files[1]);
    modgate::ExtraParameters parameters;
    parameters.load();
    // The bound is one past the last entry on purpose: with no entries, description(0) is still
    // asked, so an index out of range must not crash.
    for (std::size_t i = 0; i <= parameters.entries().size(); ++i)
        parameters.description(i);
    return 0;
}
