#pragma once

#include "canvas/EditStep.h"
#include "document/LevelScriptWriter.h"
#include "session/Notifier.h"

#include <string>
#include <vector>

namespace mapwright {

// The custom scripts of the scripts folder as the "Scripts" tab lists them,
// each with its tick (a ticked script goes into the generated level) and the
// one chosen in the list ("Save script" writes the editor over it).
class ScriptTicks : public TickedScripts {
public:
    const std::vector<ScriptListItem>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    const ScriptListItem& at(int row) const { return items_[static_cast<std::size_t>(row)]; }

    // Lists these scripts instead, all unticked, none chosen.
    void list(const std::vector<std::string>& names);
    // List scripts: the "*.txt" files of the scripts folder, as list() lists.
    void listFolder();

    void setTicked(int row, bool ticked);
    // Ticks the listed script of that name and unticks every other; a name
    // not listed unticks them all.
    void tickOnly(const std::string& name);
    std::vector<std::string> tickedNames() const override;
    void tickExactly(const std::vector<std::string>& names) override;

    int selectedRow() const { return selected_; }
    bool hasSelection() const { return selected_ >= 0; }
    const std::string& selectedName() const { return at(selected_).name; }
    // The list chose a script; a row outside the list chooses none.
    void select(int row);
    // "Save script": the editor's text over the chosen script. Nothing
    // happens when none is chosen.
    void saveSelected(const std::string& editorText) const;
    // "delete": the chosen script's file, then the folder listed anew.
    // Nothing happens when none is chosen or its file has vanished.
    void removeSelected();

    // The scripts were listed anew.
    Notifier<> reset;
    // A row's tick changed.
    Notifier<int> tickChanged;

private:
    std::vector<ScriptListItem> items_;
    int selected_ = -1;
};

} // namespace mapwright
