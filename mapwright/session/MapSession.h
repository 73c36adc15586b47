#pragma once

#include "canvas/EditRecorder.h"
#include "canvas/MapCanvas.h"
#include "canvas/MapPosition.h"
#include "canvas/MapView.h"
#include "canvas/MarkStyle.h"
#include "canvas/PlacementTools.h"
#include "canvas/StarSigns.h"
#include "canvas/Symmetry.h"
#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/OptionStore.h"
#include "document/PlayerParameters.h"
#include "document/StartUp.h"
#include "document/TemplateBuilder.h"
#include "document/TemplateFields.h"
#include "generators/DocumentSink.h"
#include "generators/LocalObjects.h"
#include "generators/ObjectIdCounter.h"
#include "generators/ResourceFeature.h"
#include "levelfile/LevelSource.h"
#include "session/EditHistory.h"
#include "session/ListedNames.h"
#include "session/LocalObjectNotices.h"
#include "session/Notifier.h"
#include "session/ScriptTicks.h"
#include "session/TemplateList.h"

#include "platform/Random.h"
#include "platform/Reporter.h"

#include <cstdint>
#include <string>

namespace mapwright {

// The map maker's session: everything the regions of the map generator's
// window share, free of Qt. TForm1 owns one. The window's controls are views
// over it: a tab page made late shows what is here, and whatever runs outside
// a page (generation, placement, opening a level, "Save script") reads it
// here, never from a page's controls.
struct MapSession {
    // The level being made.

    OptionStore options;
    DerivedValues derived;
    Log log;
    LevelDocument document;
    // Where the level last opened was read from (a loose file or an entry of
    // an archive); empty before any. Export still writes to the game folder.
    LevelSource levelSource;
    PlayerParameters playerParameters;
    // The option store was replaced or changed outside the "Options" grid
    // (start-up, an opened level, players raised by a placement, a step taken
    // back or done again): the grid shows it anew.
    Notifier<> optionsChanged;

    // What the tabs list, kept here so a page made late shows it and others
    // can read it while the page is not made.

    ScriptTicks scripts;
    TemplateList templates{log};
    ListedNames stars;
    ListedNames objectSets;
    // The fields of the "Scripts" and "asteroidADD" tabs that build local
    // definitions and templates. Each tab writes its controls here as they
    // change; a builder step of either tab reads both tabs' fields.
    TemplateFields templateFields;
    // The types last picked for local definitions and object templates.
    TemplateBuilder templateBuilder;
    // A builder step changed the template fields: the "asteroidADD" tab shows
    // them (the "Scripts" tab's own steps build what it shows).
    Notifier<> templateFieldsChanged;

    // The map and what a placement puts on it.

    PlacementTools tools;
    MarkStyle markStyle;
    ObjectIdCounter idCounter;
    platform::Random random;
    // Kept for the whole run and shared by every star operation.
    StarSigns starSigns;
    // Where the next object goes; the map panel's pointer and height set it.
    MapPosition mapPosition;
    // How the map picture is zoomed and panned on screen.
    MapView mapView;
    // The map picture, the pointer's pixel and the height control.
    MapCanvas canvas{mapPosition};
    // How placements are repeated around the map centre ("Symmetry").
    Symmetry symmetry = Symmetry::Off;
    // The local template, type list and random group; the map placement runs
    // its local step.
    LocalObjects localObjects{idCounter};
    LocalObjectNotices localNotices{localObjects};
    // Local operations write rows and log lines through it.
    DocumentSink documentSink{document, log};
    // The feature record of the "ringADD" tab; the map placement runs its step.
    ResourceFeature resourceFeature{random};

    // Events and the steps the map maker can take back.

    // Where failures of an event are shown (a message box in the program).
    platform::Reporter* reporter = nullptr;
    // Records the steps of an event; each recorded step goes to the history.
    EditRecorder recorder{{document, idCounter, canvas, &options, &scripts}};
    EditHistory history{recorder.state()};

    MapSession();

    // Start-up: enters the scripts folder, lists it, loads the options and
    // derives the level size, file name and game folder. A failure is
    // reported and ends start-up; what was listed before it stays listed.
    void startUp(const LevelSizeChanged& levelSizeChanged);

    // Runs one event's steps as one step of the undo history. What happened
    // before a failure is still recorded, so it can be taken back. Brush ticks
    // of one stroke pass the stroke's number, so they fold into one step.
    template <class Steps> bool recordStep(std::string name, Steps&& steps, std::uint64_t stroke = 0) {
        recorder.begin(std::move(name));
        bool done = false;
        try {
            done = runEvent(std::forward<Steps>(steps));
        } catch (...) {
            finishStep(stroke);
            throw;
        }
        finishStep(stroke);
        return done;
    }

    // Runs one event's steps; a platform failure is reported and ends the event.
    template <class Steps> bool runEvent(Steps&& steps) {
        return platform::runEvent(*reporter, std::forward<Steps>(steps));
    }

private:
    void finishStep(std::uint64_t stroke);

    // A step taken back or done again may change options ("Players", an
    // opened level's).
    Subscription optionsFollowHistory_;
};

} // namespace mapwright
