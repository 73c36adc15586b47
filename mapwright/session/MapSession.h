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
#include "document/TemplateBuilder.h"
#include "generators/DocumentSink.h"
#include "generators/LocalObjects.h"
#include "generators/ObjectIdCounter.h"
#include "generators/ResourceFeature.h"

#include "platform/Random.h"
#include "platform/Reporter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mapwright {

// The map maker's session: the option store, the level document and
// everything the placement tools, the generators and the edit history share.
// TForm1 owns one; its regions read it into their controls and write control
// values back. Nothing here knows Qt.
struct MapSession {
    OptionStore options;
    DerivedValues derived;
    Log log;
    LevelDocument document;
    PlayerParameters playerParameters;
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
    // The local template, type list and random group; the map placement runs
    // its local step.
    LocalObjects localObjects{idCounter};
    // Local operations write rows and log lines through it.
    DocumentSink documentSink{document, log};
    // The types last picked for local definitions and object templates.
    TemplateBuilder templateBuilder;
    // The feature record of the "ringADD" tab; the map placement runs its step.
    ResourceFeature resourceFeature{random};

    // How placements are repeated around the map centre ("Symmetry").
    Symmetry symmetry = Symmetry::Off;

    // Where failures of an event are shown (a message box in the program).
    platform::Reporter* reporter = nullptr;

    // Records the steps the map maker can take back; every recorded step goes
    // to stepRecorded, where the window keeps its undo history.
    EditRecorder recorder{{document, idCounter, canvas, &options}};
    std::function<void(std::unique_ptr<EditStep>)> stepRecorded;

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
};

} // namespace mapwright
