#pragma once

#include "session/ListedNames.h"

#include <string>

namespace mapwright {

class Log;

// The object templates of the "asteroidADD" tab: the lines of the template
// list file, the one chosen, and the selected template's text, the tail of
// every statement the "asteroidADD" tool places.
class TemplateList {
public:
    explicit TemplateList(Log& log) : log_(log) {}

    ListedNames& listed() { return listed_; }
    const ListedNames& listed() const { return listed_; }

    // Lists the lines of the list file anew, when there is one.
    void refresh();
    // Writes the editor's text to the typed name + ".ini", then the list
    // file, and lists anew. Throws when a file cannot be written.
    void save(const std::string& typedName, const std::string& editorText);
    // Deletes the chosen template's file and lists anew; nothing happens when
    // none is chosen or its file has vanished.
    void removeSelected();

    // The selected template's text as the map maker sees and edits it.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // The text as the tool appends it: its lines, each followed by CR LF.
    std::string placedText() const;

private:
    Log& log_;
    ListedNames listed_;
    std::string text_;
};

} // namespace mapwright
