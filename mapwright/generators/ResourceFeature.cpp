#include "generators/ResourceFeature.h"

#include "document/Log.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "platform/WholeNumber.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace mapwright {
namespace {

constexpr const char* kResourcesFolder = "..\\data\\resources\\";

// A list or ring file read whole; one that is missing or cannot be read (a
// folder of that name, no permission) gives nothing, so what the tab shows stays.
std::optional<std::vector<std::string>> readIfReadable(const std::string& path) {
    if (!platform::fileExists(path))
        return std::nullopt;
    try {
        return platform::readLines(path);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

// A ring file is named by a list entry, a file of the resources folder or of a
// folder inside it ("rings\\big.txt"). An entry that could lead out of it (a
// drive, a leading separator, "..") names no file.
bool staysInFolder(std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? name.size() - start : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// The file itself must lie inside the resources folder, links followed, so a
// link inside the folder cannot lead out of it either.
bool insideResources(const std::string& path) {
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(platform::hostPath(kResourcesFolder), error);
    if (error)
        return false;
    const auto file = std::filesystem::weakly_canonical(platform::hostPath(path), error);
    if (error)
        return false;
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && rest != file.end();
}

struct KindRow {
    const char* listFile;
    const char* head;
};

KindRow kindRow(FeatureKind kind) {
    switch (kind) {
    case FeatureKind::Ring:
        return {"..\\data\\resources\\resources.txt", "ringAdd("};
    case FeatureKind::DustCloud:
        return {"dustcloud.dat", "addDustCloud(\"polySurface1\","};
    case FeatureKind::Pebble:
        return {"pebble.dat", "addPebble("};
    case FeatureKind::Asteroid:
        return {"addAsteroid.dat", "addAsteroid("};
    case FeatureKind::None:
        break;
    }
    return {nullptr, ""};
}

} // namespace

std::string ResourceFeature::quoted(std::string_view name) {
    return "\"" + std::string(name) + "\",";
}

std::string ResourceFeature::dustTail(std::int32_t angle, std::int32_t size) {
    return "{1,1,1,1}," + std::to_string(angle) + "," + std::to_string(size) + ")";
}

std::string ResourceFeature::memoText() const {
    return platform::joinLines(memoLines_, platform::FinalBreak::Yes);
}

void ResourceFeature::takeName(const std::string& name) {
    currentName_ = name;
    namePart_ = quoted(name);
}

void ResourceFeature::chooseKind(FeatureKind kind, Log& log) {
    kind_ = kind;
    const KindRow row = kindRow(kind);
    if (!row.listFile)
        return;
    if (auto names = readIfReadable(row.listFile))
        resources_.replace(std::move(*names));
    head_ = row.head;
    switch (kind) {
    case FeatureKind::Ring:
        tail_ = memoText();
        namePart_.clear();
        log.add(head_);
        log.add(tail_);
        break;
    case FeatureKind::DustCloud:
        tail_ = dustTail(dustAngle_, dustSize_);
        break;
    case FeatureKind::Pebble:
        tail_ = "0,0,0)";
        break;
    case FeatureKind::Asteroid:
        tail_ = "100,100,100,100,100)";
        break;
    case FeatureKind::None:
        break;
    }
}

void ResourceFeature::resourceClicked(Log* log) {
    if (kind_ == FeatureKind::Ring) {
        if (resources_.hasSelection()) {
            const std::string& entry = resources_.selectedText();
            const std::string path = kResourcesFolder + entry;
            std::optional<std::vector<std::string>> lines;
            if (staysInFolder(entry) && insideResources(path))
                lines = readIfReadable(path);
            if (lines)
                memoLines_ = std::move(*lines);
            else if (log)
                // The memo keeps its text, and so the next rings; the map maker learns why.
                log->add("Ring file " + entry + " cannot be read from " + kResourcesFolder +
                         ": the resource text stays as it was");
        }
        namePart_.clear();
        tail_ = memoText();
    } else if (kind_ != FeatureKind::None && resources_.hasSelection()) {
        takeName(resources_.selectedText());
    }
}

void ResourceFeature::resourceDoubleClicked() {
    if (kind_ != FeatureKind::Asteroid || !resources_.hasSelection())
        return;
    takeName(resources_.selectedText());
    randomList_.append(currentName_);
}

void ResourceFeature::addToRandom() {
    if (kind_ == FeatureKind::Asteroid && resources_.hasSelection())
        randomList_.append(currentName_);
}

void ResourceFeature::removeFromRandom() {
    if (randomList_.hasSelection())
        randomList_.removeAt(randomList_.selectedIndex());
}

void ResourceFeature::clearRandom() {
    randomList_.clear();
}

void ResourceFeature::setRandomizing(bool ticked) {
    randomizing_ = ticked;
    if (!ticked && resources_.hasSelection())
        takeName(resources_.selectedText());
}

bool ResourceFeature::randomTick() {
    if (randomList_.count() == 0) {
        setRandomizing(false);
        return false;
    }
    takeName(randomList_.at(random_.draw(randomList_.count())));
    return true;
}

std::string ResourceFeature::dustSliderMoved(std::int32_t position) {
    dustSize_ = position;
    tail_ = dustTail(dustAngle_, dustSize_);
    return std::to_string(position);
}

ResourceFeature::DustEdit ResourceFeature::dustEditChanged(std::string_view text) {
    const std::int32_t value = platform::parseInt(text);
    // The typed size counts until the slider moves and writes its own value
    // back; a slider already at that end moves not, so typing goes on.
    dustSize_ = value;
    tail_ = dustTail(dustAngle_, dustSize_);
    const std::int32_t position = std::clamp(value, kDustMinimum, kDustMaximum);
    return {position, position != value};
}

void ResourceFeature::newDustAngle() {
    dustAngle_ = random_.draw(360);
    tail_ = dustTail(dustAngle_, dustSize_);
}

std::string ResourceFeature::positionPart(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const std::string X = std::to_string(x), Y = std::to_string(y), Z = std::to_string(z);
    if (kind_ == FeatureKind::Ring)
        return X + "," + Y + "," + Z + ",";
    return "{" + X + "," + Z + "," + Y + "},";
}

std::string ResourceFeature::placeFeature(std::int32_t x, std::int32_t y, std::int32_t z,
                                          PlacementKind placement) {
    if (placement == PlacementKind::BrushTick && drawsAngleEachTick())
        newDustAngle();
    return featureRow(x, y, z);
}

std::string ResourceFeature::featureRow(std::int32_t x, std::int32_t y, std::int32_t z,
                                        std::optional<std::int32_t> dustAngle) const {
    const std::string position = positionPart(x, y, z);
    // Only a tail that is this record's dust tail carries the angle; another
    // kind's tail (kept when a kind was ticked by the keyboard) is written as it is.
    std::string turnedTail;
    if (dustAngle && kind_ == FeatureKind::DustCloud && tail_ == dustTail(dustAngle_, dustSize_))
        turnedTail = dustTail(*dustAngle, dustSize_);
    const std::string& tail = turnedTail.empty() ? tail_ : turnedTail;
    std::string row;
    row.reserve(head_.size() + namePart_.size() + position.size() + tail.size());
    row += head_;
    row += namePart_;
    row += position;
    row += tail;
    return row;
}

} // namespace mapwright
