#pragma once

#include "DerivedValues.h"
#include "DocumentSink.h"
#include "EditRecorder.h"
#include "LevelDocument.h"
#include "LocalObjects.h"
#include "Log.h"
#include "MapCanvas.h"
#include "MapPosition.h"
#include "MapView.h"
#include "MarkStyle.h"
#include "ObjectIdCounter.h"
#include "OptionStore.h"
#include "PlacementTools.h"
#include "PlayerParameters.h"
#include "ResourceFeature.h"
#include "TemplateBuilder.h"
#include "StarSigns.h"
#include "Symmetry.h"

#include "platform/Random.h"
#include "platform/Reporter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mapwright {

// The core state TForm1 owns and its regions share. Nothing here knows Qt; the
// regions read it into their controls and write control values back.
struct FormState {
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
    void finishStep(std::uint64_t stroke) {
        if (auto step = recorder.finish()) {
            step->setStroke(stroke);
            if (stepRecorded)
                stepRecorded(std::move(step));
        }
    }
};

} // namespace mapwright
