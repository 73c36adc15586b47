/*
 * Holds the listed scripts, their ticks and the chosen row, leaving file work to ScriptLibrary.
 * Listing replaces the rows and announces reset; later tick changes go through setTicked, which
 * announces the row.
 */
#include "session/ScriptTicks.h"

#include "document/ScriptLibrary.h"

#include <algorithm>

namespace mapwright {

void ScriptTicks::list(const std::vector<std::string>& names) {
    items_.clear();
    items_.reserve(names.size());
    for (const auto& name : names)
        items_.push_back({name, false});
    // The old index could name another script or lie past the new end, so it goes before listeners
    // hear of the reset.
    selected_ = -1;
    reset.notify();
}

void ScriptTicks::listFolder() {
    list(ScriptLibrary::list());
}

void ScriptTicks::setTicked(int row, bool ticked) {
    // An unchanged tick returns here, so tickOnly and tickExactly notify only for rows that flip.
    if (row < 0 || row >= count() || items_[static_cast<std::size_t>(row)].checked == ticked)
        return;
    items_[static_cast<std::size_t>(row)].checked = ticked;
    tickChanged.notify(row);
}

void ScriptTicks::tickOnly(const std::string& name) {
    for (int row = 0; row < count(); ++row)
        setTicked(row, at(row).name == name);
}

std::vector<std::string> ScriptTicks::tickedNames() const {
    std::vector<std::string> names;
    for (const ScriptListItem& item : items_)
        if (item.checked)
            names.push_back(item.name);
    return names;
}

void ScriptTicks::tickExactly(const std::vector<std::string>& names) {
    for (int row = 0; row < count(); ++row)
        setTicked(row, std::find(names.begin(), names.end(), at(row).name) != names.end());
}

void ScriptTicks::select(int row) {
    selected_ = row >= 0 && row < count() ? row : -1;
}

void ScriptTicks::saveSelected(const std::string& editorText) const {
    if (hasSelection())
        ScriptLibrary::save(selectedName(), editorText);
}

void ScriptTicks::removeSelected() {
    // A failed removal keeps list, ticks and choice; success relists, which clears them.
    if (hasSelection() && ScriptLibrary::remove(selectedName()))
        listFolder();
}

} // namespace mapwright
