/*
 * Keeps the listed templates in step with the library: saving and removing both end in refresh,
 * which fetches the lines again.
 */
#include "session/TemplateList.h"

#include "document/TemplateLibrary.h"

#include "platform/TextFile.h"

namespace mapwright {

void TemplateList::refresh() {
    // Without a result, the lines listed before stay.
    if (auto lines = TemplateLibrary(log_).refresh())
        listed_.show(std::move(*lines));
}

void TemplateList::save(const std::string& typedName, const std::string& editorText) {
    TemplateLibrary::save(typedName, editorText);
    refresh();
}

void TemplateList::removeSelected() {
    if (listed_.hasSelection() && TemplateLibrary::remove(listed_.selectedText()))
        refresh();
}

std::string TemplateList::placedText() const {
    // Rejoining ends the last line with a break too.
    return platform::joinLines(platform::splitLines(text_), platform::FinalBreak::Yes);
}

} // namespace mapwright
