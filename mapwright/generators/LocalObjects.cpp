#include "generators/LocalObjects.h"

#include "document/ObjectTypes.h"
#include "generators/LocalSink.h"
#include "generators/LocalStatements.h"

#include "platform/WholeNumber.h"

namespace mapwright {

namespace {

constexpr const char* plainLabel = "local, object ID = ";
constexpr const char* functionLabel = "local function, object ID = ";

// The built-in types and one empty entry, whose local names are the ID text alone.
std::vector<std::string> startTypes() {
    std::vector<std::string> types = builtInObjectTypes();
    types.emplace_back();
    return types;
}

} // namespace

LocalObjects::LocalObjects(ObjectIdCounter& counter) : counter_(counter), types_(startTypes()) {}

void LocalObjects::writeIdLabel(const char* words) {
    idLabel_ = words + counter_.idText();
    if (listener_)
        listener_->idLabelChanged(idLabel_);
}

void LocalObjects::showPreview(std::string statement) {
    preview_ = std::move(statement);
    if (listener_)
        listener_->previewChanged(preview_);
}

void LocalObjects::placementStep(LocalSink& sink) { sink.appendLogLine(counter_.placementStep(frozen_)); }

void LocalObjects::place(std::int32_t x, std::int32_t y, std::int32_t z, PlacementKind kind, LocalSink& sink) {
    if (isSquadron()) {
        writeIdLabel(kind == PlacementKind::Click ? plainLabel : functionLabel);
        if (!types_.hasSelection())
            return;
        std::string statement = template_.buildSquadronStatement(counter_.idText());
        if (!frozen_)
            sink.appendRow("local", statement);
        showPreview(std::move(statement));
        groupNameStep();
        sink.appendRow("asteroidADD", squadronCompanion(x, y, z, template_.localName(counter_.idText())));
    } else if (isNebula()) {
        writeIdLabel(functionLabel);
        if (!types_.hasSelection())
            return;
        std::string statement = template_.buildNebulaStatement(counter_.idText());
        if (!frozen_)
            sink.appendRow("local", statement);
        showPreview(std::move(statement));
        sink.appendRow("asteroidADD", nebulaCompanion(x, y, z, template_.localName(counter_.idText())));
    }
}

void LocalObjects::groupNameStep() {
    if (frozen_ && group_.randomizing())
        counter_.setIdText(std::to_string(counter_.value()) + RandomGroup::suffix(group_.lastPick()));
}

void LocalObjects::classChosen() {
    bool loaded = false;
    if (isSquadron())
        loaded = types_.loadIfExists("squadron.dat");
    else if (isNebula())
        loaded = types_.loadIfExists("nebula.dat");
    if (loaded && listener_)
        listener_->typeListReset();
}

void LocalObjects::loadCustomItems() {
    if (types_.loadIfExists("custom_items.dat") && listener_)
        listener_->typeListReset();
}

std::string LocalObjects::classStatement() {
    return isSquadron() ? template_.buildSquadronStatement(counter_.idText())
                        : template_.buildNebulaStatement(counter_.idText());
}

TypeClickOutcome LocalObjects::typeClicked() {
    if (!isKnownClass())
        return TypeClickOutcome::None;
    writeIdLabel(functionLabel);
    if (types_.hasSelection()) {
        template_.currentType = types_.selectedText();
        showPreview(classStatement());
    }
    return isSquadron() ? TypeClickOutcome::Squadron : TypeClickOutcome::Nebula;
}

void LocalObjects::showChanges() {
    writeIdLabel(functionLabel);
    if (types_.hasSelection())
        showPreview(template_.buildSquadronStatement(counter_.idText()));
}

void LocalObjects::freezeMouseDown(bool wasTicked, bool localToolDown) {
    if (!wasTicked) {
        stepIdEnabled_ = true;
        if (localToolDown && isSquadron())
            writeIdLabel(functionLabel);
    } else {
        stepIdEnabled_ = false;
    }
}

void LocalObjects::stepIdByOne(bool localToolDown) {
    counter_.stepByOne();
    counter_.refreshIdText();
    if (frozen_ && localToolDown && isSquadron())
        writeIdLabel(plainLabel);
}

void LocalObjects::applyId(const std::string& text) {
    counter_.set(ObjectIdCounter::parseSetId(text));
    counter_.refreshIdText();
    writeIdLabel(plainLabel);
}

void LocalObjects::refresh() {
    counter_.refreshIdText();
    writeIdLabel(plainLabel);
}

void LocalObjects::pasteForSelection(LocalSink& sink) {
    if (types_.hasSelection() && isKnownClass())
        sink.appendRow("local", classStatement());
}

void LocalObjects::addToGroup() {
    group_.list().append(template_.currentType);
    if (listener_)
        listener_->groupReset();
}

void LocalObjects::removeFromGroup() {
    NameList& list = group_.list();
    if (!list.hasSelection())
        return;
    list.removeAt(list.selectedIndex());
    if (listener_)
        listener_->groupReset();
}

void LocalObjects::clearGroup() {
    if (group_.randomizing())
        setRandomizing(false);
    group_.list().clear();
    if (listener_)
        listener_->groupReset();
}

void LocalObjects::setRandomizing(bool ticked) {
    group_.setRandomizing(ticked);
    if (!ticked && types_.hasSelection())
        template_.currentType = types_.selectedText();
}

void LocalObjects::groupTick(platform::Random& random) {
    if (auto picked = group_.pick(random))
        template_.currentType = std::move(*picked);
}

void LocalObjects::pasteForRandomList(LocalSink& sink) {
    const std::vector<std::string> entries = group_.list().entries();
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::string suffix = RandomGroup::suffix(static_cast<std::int32_t>(n));
        sink.appendLogLine(entries[n]);
        sink.appendLogLine(suffix);
        sink.appendLogLine(std::to_string(n));
        template_.currentType = entries[n];
        if (!types_.hasSelection() || !isKnownClass())
            continue;
        counter_.setIdText(std::to_string(counter_.value()) + suffix);
        sink.appendRow("local", classStatement());
    }
}

} // namespace mapwright
