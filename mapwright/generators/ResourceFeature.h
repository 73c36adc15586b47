#pragma once

#include "generators/LocalObjects.h"
#include "generators/NameList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Random;
}

namespace mapwright {

class Log;

// The four kinds of resource feature, one radio button each; none at start.
enum class FeatureKind { None, Ring, DustCloud, Pebble, Asteroid };

// The feature record of the "ringADD" tab: what the next "ringADD" row is made
// of (head, name part, position part, tail), the resource list, the resource
// memo, the random asteroid list and the dust cloud size and angle. The window
// mirrors its list selections, memo text and radio state into it.
class ResourceFeature {
public:
    static constexpr std::int32_t kDustMinimum = 1000;
    static constexpr std::int32_t kDustMaximum = 100000;

    // Dust angles and random picks are drawn from `random`.
    explicit ResourceFeature(platform::Random& random) : random_(random) {}

    NameList& resources() { return resources_; }
    const NameList& resources() const { return resources_; }
    NameList& randomList() { return randomList_; }
    const NameList& randomList() const { return randomList_; }

    // The resource memo as lines; the window sets it as the user edits.
    const std::vector<std::string>& memoLines() const { return memoLines_; }
    void setMemoLines(std::vector<std::string> lines) { memoLines_ = std::move(lines); }
    // Every memo line followed by CR LF.
    std::string memoText() const;

    FeatureKind kind() const { return kind_; }
    // The radio buttons changed without their handler (the keyboard): only the
    // ticked kind follows, head and tail stay.
    void setTickedKind(FeatureKind kind) { kind_ = kind; }

    const std::string& head() const { return head_; }
    const std::string& namePart() const { return namePart_; }
    const std::string& tail() const { return tail_; }
    const std::string& currentName() const { return currentName_; }
    std::int32_t dustSize() const { return dustSize_; }
    std::int32_t dustAngle() const { return dustAngle_; }
    bool randomizing() const { return randomizing_; }

    // A kind radio button: loads its list file when it can be read, sets head
    // and tail. The ring kind empties the name part and logs head and tail;
    // the others keep the name part of the previous choice. The window then
    // releases the ringADD tool and sets the automatic mark style.
    void chooseKind(FeatureKind kind, Log& log);
    // A click in the resource list (the window has mirrored the selection and
    // puts the ringADD tool down). Rings load the memo from the selected ring
    // file and take it as the tail; other kinds take the entry's name. A ring
    // file that cannot be read is told in `log`.
    void resourceClicked(Log* log = nullptr);
    // A double click: for asteroids the entry is taken and also added to the
    // random asteroid list.
    void resourceDoubleClicked();

    // ">>", "<<", "Clr" of the random asteroid list.
    void addToRandom();
    void removeFromRandom();
    void clearRandom();
    // "randomize selection" ticked or cleared; clearing returns the name part
    // to the selected resource entry.
    void setRandomizing(bool ticked);
    // One tick of the random timer. Returns false when the list is empty: the
    // selection has stopped and the window unticks the box and its timer.
    bool randomTick();

    // The dust size slider moved (whatever kind is chosen). Returns the text
    // the dust size edit is to show.
    std::string dustSliderMoved(std::int32_t position);
    // The dust size edit changed. A text that is not a whole number throws
    // platform::Error and changes nothing. The size becomes the typed value;
    // `position` is where the slider goes, the value held within its range
    // (`held`: the value lay outside it). Only a slider that moves writes its
    // value back into the edit and the size.
    struct DustEdit {
        std::int32_t position;
        bool held;
    };
    DustEdit dustEditChanged(std::string_view text);
    // A new dust angle below 360 and the dust tail with it.
    void newDustAngle();

    // The position part: "X,Y,Z," for rings, "{X,Z,Y}," otherwise.
    std::string positionPart(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The row of one placement at x, y, z; a brush tick first draws a new dust
    // angle for dust clouds. Nothing is tested: empty parts stay empty.
    std::string placeFeature(std::int32_t x, std::int32_t y, std::int32_t z, PlacementKind placement);
    // The row at x, y, z as the record stands. A dust cloud given `dustAngle`
    // is written with that angle instead of its own (a turned copy of it).
    std::string featureRow(std::int32_t x, std::int32_t y, std::int32_t z,
                           std::optional<std::int32_t> dustAngle = std::nullopt) const;
    // Whether a brush tick draws a new dust angle before its row.
    bool drawsAngleEachTick() const { return kind_ == FeatureKind::DustCloud; }

    static std::string quoted(std::string_view name);
    static std::string dustTail(std::int32_t angle, std::int32_t size);

private:
    void takeName(const std::string& name);

    platform::Random& random_;
    NameList resources_;
    NameList randomList_;
    std::vector<std::string> memoLines_;
    FeatureKind kind_ = FeatureKind::None;
    std::string head_;
    std::string namePart_;
    std::string tail_;
    std::string currentName_;
    std::int32_t dustSize_ = 10000;
    std::int32_t dustAngle_ = 0;
    bool randomizing_ = false;
};

} // namespace mapwright
