#pragma once

#include "MarkStyle.h"
#include "ObjectIdCounter.h"
#include "PlacementTools.h"

#include "platform/Random.h"
#include "platform/Reporter.h"

namespace mapwright {

// The core state TForm1 owns and its regions share. Nothing here knows Qt; the
// regions read it into their controls and write control values back.
struct FormState {
    PlacementTools tools;
    MarkStyle markStyle;
    ObjectIdCounter idCounter;
    platform::Random random;

    // Where failures of an event are shown (a message box in the program).
    platform::Reporter* reporter = nullptr;

    // Runs one event's steps; a platform failure is reported and ends the event.
    template <class Steps>
    bool runEvent(Steps&& steps) {
        return platform::runEvent(*reporter, std::forward<Steps>(steps));
    }
};

} // namespace mapwright
