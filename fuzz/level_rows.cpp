// Level document rows (one per line) and a ticked custom script, generated and
// checked twice over: by a check that remembers the rows it read and by a
// check of everything anew. Both must find exactly the same, at the first
// check and after a row is taken out and another added.
#include "fuzz/FuzzSandbox.h"

#include "levelfile/LevelCheck.h"
#include "mapwright/document/DerivedValues.h"
#include "mapwright/document/LevelDocument.h"
#include "mapwright/document/LevelScriptWriter.h"
#include "mapwright/document/OptionStore.h"
#include "platform/Error.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder();
    const std::vector<std::string> parts = fuzzing::parts(data, size, 2);
    fuzzing::putFile("custom.txt", parts[0]);

    using namespace mapwright;
    OptionStore options;
    DerivedValues derived;
    derived.deriveLevelSize(options);
    LevelDocument document;
    std::vector<std::string> rows;
    for (std::size_t begin = 0; begin < parts[1].size();) {
        const std::size_t end = std::min(parts[1].find('\n', begin), parts[1].size());
        rows.push_back(parts[1].substr(begin, end - begin));
        begin = end + 1;
    }
    document.appendLines(rows);

    LevelCheck check;
    const auto same = [&] {
        LevelScriptWriter writer(options, derived, document);
        std::string editor;
        try {
            writer.generate(false, {{"custom.txt", true}}, editor);
        } catch (const platform::Error&) {
            return;
        }
        if (check.check(document, options, derived, writer) !=
            LevelCheck::checkAnew(document, options, derived, writer))
            std::abort();
    };
    same();
    if (document.empty())
        return 0;
    document.remove(document.size() / 2);
    same();
    document.appendLine(std::string(document.text(0)));
    same();
    return 0;
}
