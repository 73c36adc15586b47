// The launcher's settings.ini: read, every switch line asked, written back.
#include "fuzz/FuzzSandbox.h"

#include "modgate/core/SettingsRecord.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder();
    fuzzing::putFile(modgate::SettingsRecord::fileName, std::string(reinterpret_cast<const char*>(data), size));
    using modgate::SettingsRecord;
    SettingsRecord record;
    record.loadIfExists();
    if (record.lines().size() < SettingsRecord::minimumLines)
        std::abort();
    for (SettingsRecord::Line line : {SettingsRecord::OverrideBigFile, SettingsRecord::NoMovies,
                                      SettingsRecord::HardwareCursor})
        record.box(line);
    try {
        record.save();
    } catch (const platform::Error&) {
    }
    // What was written reads back as the same lines. A line break ends each
    // line but the last, so an empty last line beyond the eighth reads back
    // as no line, which is the same record.
    SettingsRecord again;
    again.loadIfExists();
    const auto lineOf = [](const SettingsRecord& r, std::size_t i) { return i < r.lines().size() ? r.line(i) : ""; };
    for (std::size_t i = 0; i < std::max(again.lines().size(), record.lines().size()); ++i)
        if (lineOf(again, i) != lineOf(record, i))
            std::abort();
    return 0;
}
