/*
 * Fills the session at start-up and hands finished steps to the history.
 */
#include "session/MapSession.h"

namespace mapwright {

MapSession::MapSession()
    : optionsFollowHistory_(history.undoneOrRedone.subscribe([this] { optionsChanged.notify(); })) {}

void MapSession::startUp(const LevelSizeChanged& levelSizeChanged) {
    StartUpLists lists;
    runEvent([&] { mapwright::startUp(options, derived, log, lists, levelSizeChanged); });
    // Runs after a failure too, with whatever the lists hold by then.
    scripts.list(lists.scripts);
    objectSets.show(std::move(lists.objectSets));
    templates.listed().show(std::move(lists.templates));
    stars.show(std::move(lists.stars));
    optionsChanged.notify();
}

void MapSession::finishStep(std::uint64_t stroke) {
    if (auto step = recorder.finish()) {
        // The stroke must be set before the push, which compares it with the top step's.
        step->setStroke(stroke);
        history.push(std::move(step));
    }
}

} // namespace mapwright
