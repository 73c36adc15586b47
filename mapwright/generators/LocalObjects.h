#pragma once

#include "generators/LocalTemplate.h"
#include "generators/NameList.h"
#include "generators/ObjectIdCounter.h"
#include "generators/RandomGroup.h"

#include <cstdint>
#include <string>

namespace platform {
class Random;
}

namespace mapwright {

class LocalSink;

// A placement on the map is either a click or one tick of the brush; they
// write different ID labels.
enum class PlacementKind { Click, BrushTick };

// Which class a type click matched; the window sets the placement tools and
// the automatic mark style from it.
enum class TypeClickOutcome { None, Squadron, Nebula };

// The local objects of the "local" tab: the template, the type list, the
// freeze box, the ID label, the local preview and the random group, with the
// operations the tab's controls and the map placement run. Holds no window
// state beyond the texts the window shows; the window mirrors selector texts,
// list selections and box states into it as they change.
class LocalObjects {
public:
    // Told about texts and lists that change outside the tab's own handlers
    // (a placement, the periodic refresh).
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void idLabelChanged(const std::string& caption) = 0;
        virtual void previewChanged(const std::string& text) = 0;
        virtual void typeListReset() = 0;
        virtual void groupReset() = 0;
    };

    explicit LocalObjects(ObjectIdCounter& counter);

    void setListener(Listener* listener) { listener_ = listener; }

    LocalTemplate& localTemplate() { return template_; }
    const LocalTemplate& localTemplate() const { return template_; }
    NameList& types() { return types_; }
    const NameList& types() const { return types_; }
    RandomGroup& group() { return group_; }
    const RandomGroup& group() const { return group_; }
    ObjectIdCounter& counter() { return counter_; }

    const std::string& idLabel() const { return idLabel_; }
    const std::string& preview() const { return preview_; }
    bool frozen() const { return frozen_; }
    void setFrozen(bool ticked) { frozen_ = ticked; }
    bool stepIdEnabled() const { return stepIdEnabled_; }

    // Opens every placement on the map, whatever tool is down: unless frozen
    // the counter steps; its value goes to the log and becomes the ID text.
    void placementStep(LocalSink& sink);

    // The local tool's step of a placement at map position x, y, z.
    void place(std::int32_t x, std::int32_t y, std::int32_t z, PlacementKind kind, LocalSink& sink);

    // The class selector chose an item: its type list file replaces the list.
    void classChosen();
    // "Load from custom_items.dat".
    void loadCustomItems();
    // A click in the type list (the window has mirrored the selection).
    TypeClickOutcome typeClicked();
    // "press OK to show changes": always the squadron form.
    void showChanges();
    // The freeze box pressed; `wasTicked` is its state before the tick flips.
    void freezeMouseDown(bool wasTicked, bool localToolDown);
    // "step ID by one".
    void stepIdByOne(bool localToolDown);
    // "apply" with the text of "set ID to"; a text that is not a whole number
    // throws platform::Error and leaves the counter as it was.
    void applyId(const std::string& text);
    // The 500 ms refresh of the ID text and label.
    void refresh();
    // "paste "local" for selection".
    void pasteForSelection(LocalSink& sink);

    // Random group: ">>" and a double click in the type list.
    void addToGroup();
    // "<<": the selected group entry, if any.
    void removeFromGroup();
    // "Clr": clears "randomize selection" (with its handling) and the group.
    void clearGroup();
    // "randomize selection" ticked or cleared. The window runs the group timer
    // while randomizing() is true.
    void setRandomizing(bool ticked);
    // One tick of the group timer.
    void groupTick(platform::Random& random);
    // "paste "local" for random list": one definition per group entry.
    void pasteForRandomList(LocalSink& sink);

private:
    bool isSquadron() const { return template_.classSelectorText == "Squadron"; }
    bool isNebula() const { return template_.classSelectorText == "Nebula"; }
    bool isKnownClass() const { return isSquadron() || isNebula(); }
    // The current type's definition for the chosen class (Squadron or Nebula)
    // under the current ID text.
    std::string classStatement();
    void writeIdLabel(const char* words);
    void showPreview(std::string statement);
    void groupNameStep();

    ObjectIdCounter& counter_;
    LocalTemplate template_;
    NameList types_;
    RandomGroup group_;
    bool frozen_ = false;
    bool stepIdEnabled_ = false;
    std::string idLabel_ = "local, object ID = 0";
    std::string preview_;
    Listener* listener_ = nullptr;
};

} // namespace mapwright
