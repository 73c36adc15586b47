#pragma once

#include "generators/NameList.h"
#include "session/Notifier.h"

#include <string>
#include <vector>

namespace mapwright {

// The names one list box of the window shows, with the entry chosen in it:
// the template list, the star types, the object sets. The session keeps them,
// so a list box made late shows what was listed before it existed, and what
// reads the choice reads it here.
class ListedNames {
public:
    const NameList& names() const { return names_; }
    bool hasSelection() const { return names_.hasSelection(); }
    const std::string& selectedText() const { return names_.selectedText(); }

    // Lists these names instead, none chosen.
    void show(std::vector<std::string> names);
    // The list box chose an entry; an index outside the list chooses none.
    void select(int index) { names_.select(index); }

    // The names were replaced.
    Notifier<> reset;

private:
    NameList names_;
};

} // namespace mapwright
