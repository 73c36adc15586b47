// option.ini, an object set and a ticked custom script, through the whole
// Generate Level path: the options are loaded and derived, the set merged into
// the document, the script written and checked. The check that spares the
// parser the rows it has read must find exactly what a check of everything finds.
#include "fuzz/FuzzSandbox.h"

#include "levelfile/LevelCheck.h"
#include "mapwright/document/DerivedValues.h"
#include "mapwright/document/LevelDocument.h"
#include "mapwright/document/LevelScriptWriter.h"
#include "mapwright/document/ObjectSetLibrary.h"
#include "mapwright/document/OptionStore.h"
#include "platform/Error.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder();
    const std::vector<std::string> files = fuzzing::parts(data, size, 3);
    fuzzing::putFile("option.ini", files[0]);
    fuzzing::putFile("level.obx", files[1]);
    fuzzing::putFile("custom.txt", files[2]);

    using namespace mapwright;
    OptionStore options;
    DerivedValues derived;
    LevelDocument document;
    try {
        options.load(OptionStore::kFileName);
        derived.deriveLevelSize(options);
    } catch (const platform::Error&) {
        // a refused level size or a missing file: the program goes on with what it has
    }
    ObjectSetLibrary::merge("level.obx", document);
    LevelScriptWriter writer(options, derived, document);
    std::string editor;
    try {
        writer.generate(false, {{"custom.txt", true}}, editor);
    } catch (const platform::Error&) {
        return 0;
    }
    if (LevelCheck().check(document, options, derived, writer) !=
        LevelCheck::checkAnew(document, options, derived, writer))
        std::abort();
    return 0;
}
