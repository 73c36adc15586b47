#pragma once

#include "canvas/MapCanvas.h"
#include "canvas/MarkStyle.h"
#include "canvas/StarSigns.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Random;
}

namespace mapwright {

class LocalTemplate;
class Log;
class ObjectIdCounter;

// Where a star goes: the outer band (half a level size to a level size from the
// middle), the inner band (an eighth to a half), or the inner band of "generate
// inner ring", whose height is a band of its own instead of a signed distance.
enum class StarBand { Outer, Inner, InnerRing };

// What a star operation reads from the controls when it starts.
struct StarOptions {
    std::int32_t levelSize = 50000;
    bool painting = true;   // "painting"
    bool autoColour = true; // "Auto Color"
    bool autoSize = true;   // "Auto size"
    int sizeSlider = 10;    // the size slider's position
    int pictureWidth = 600; // the map picture control
    int pictureHeight = 600;
    // The marks' absence below a level size of 300 was told already in this
    // run of operations (the ticks of one run of the star timer).
    bool toldNoMarks = false;
};

// One star placed: its place in level units (ten times the drawn distances,
// which can pass the 32-bit range on huge levels), its statement for the star
// script, and the pixel of its mark when one was painted.
struct Star {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
    std::string statement;
    std::optional<PixelPosition> mark;
};

// One star operation (a button press or a timer tick) on the shared state:
// stars far outside the playing area at ten times the map's scale, marked on
// the map at a tenth of their distance. Every draw comes from the program's
// generator, so a seeded generator decides every star.
class StarField {
public:
    StarField(StarSigns& signs, platform::Random& random, MarkStyle& style, MapCanvas& canvas,
              LocalTemplate& localTemplate, ObjectIdCounter& counter, Log& log, const StarOptions& options)
        : signs_(signs), random_(random), style_(style), canvas_(canvas), template_(localTemplate),
          counter_(counter), log_(log), options_(options), toldNoMarks_(options.toldNoMarks) {}

    // Opens the operation: white marks of radius 2, the ID text "Star".
    // Returns the brush size text for status panel 3.
    std::string begin();

    // One star of type `type` (the selected star type), which also becomes the
    // local template's current type.
    Star step(StarBand band, const std::string& type);
    // The same into `star`, whose statement keeps its room for the next.
    void step(StarBand band, const std::string& type, Star& star);

    // Places stars while the count is greater than the number placed so far.
    // `readCount` is asked before every star, so a count changed meanwhile
    // counts; it throws when its text is no whole number. `placed` sees every
    // star and returns false to stop early; the star it is given is used
    // again for the next, so it copies what it keeps.
    // Returns the number placed.
    std::int64_t ring(StarBand band, const std::string& type, const std::function<std::int32_t()>& readCount,
                      const std::function<bool(const Star&)>& placed);

    // Whether the marks' absence below a level size of 300 has been told.
    bool toldNoMarks() const { return toldNoMarks_; }

private:
    std::optional<PixelPosition> paint(std::int64_t a, std::int64_t b, int swap);

    StarSigns& signs_;
    platform::Random& random_;
    MarkStyle& style_;
    MapCanvas& canvas_;
    LocalTemplate& template_;
    ObjectIdCounter& counter_;
    Log& log_;
    StarOptions options_;
    // Below a level size of 300 a mark pixel would divide by zero; the log
    // says so once per operation.
    bool toldNoMarks_ = false;
};

// A double click on star type `type`: the local definition the star
// statements name (type + "Star", a squadron of player -1 without rotation).
// The ID text becomes "Star" and the local template takes the type, class
// and player; the definition becomes its last built local statement.
std::string starLocalDefinition(const std::string& type, LocalTemplate& localTemplate,
                                ObjectIdCounter& counter);

} // namespace mapwright
