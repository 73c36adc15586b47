#include "canvas/StarField.h"

#include "canvas/MapCoordinates.h"
#include "canvas/MapRaster.h"
#include "document/Log.h"
#include "generators/LocalStatements.h"
#include "generators/LocalTemplate.h"
#include "generators/ObjectIdCounter.h"

#include "platform/Random.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace mapwright {
namespace {

// A real number turned into a whole number is truncated.
std::int32_t whole(double value) {
    return static_cast<std::int32_t>(std::trunc(value));
}

void appendWhole(std::string& text, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    text.append(digits, end);
}

} // namespace

std::string StarField::begin() {
    style_.selectAutomatic(MarkSelection::Star, options_.levelSize);
    style_.markRadius = options_.autoSize ? style_.autoRadius : options_.sizeSlider;
    counter_.setIdText("Star");
    return brushSizeText(style_.markRadius);
}

Star StarField::step(StarBand band, const std::string& type) {
    Star star;
    step(band, type, star);
    return star;
}

void StarField::step(StarBand band, const std::string& type, Star& star) {
    switch (random_.draw(6)) {
    case 0:
        signs_.y = -1;
        break;
    case 1:
        signs_.x = 1;
        break;
    case 2:
        signs_.x = -1;
        break;
    case 3:
        signs_.y = 1;
        break;
    case 4:
        signs_.z = 1;
        break;
    default:
        signs_.z = -1;
        break;
    }
    const int swap = random_.draw(2);

    const double level = options_.levelSize;
    const double half = level * 0.5;
    const double radius = band == StarBand::Outer ? random_.draw(whole(half)) + half
                                                  : random_.draw(whole(half - level * 0.125)) + level * 0.125;
    const std::int64_t a = random_.draw(whole(radius));
    const auto b = static_cast<std::int64_t>(std::trunc(std::sqrt(radius * radius - double(a) * double(a))));
    const std::int64_t first = random_.draw(whole(level));
    const std::int64_t d = first - random_.draw(whole(level));

    if (swap == 0) {
        star.x = 10 * a * signs_.x;
        star.y = 10 * b * signs_.y;
    } else {
        star.x = 10 * b * signs_.y;
        star.y = 10 * a * signs_.x;
    }
    // The inner ring's heights lie in a band centred half a level size below the middle, unsigned.
    star.z = band == StarBand::InnerRing ? static_cast<std::int64_t>(std::trunc(double(-5 * d) - half))
                                         : -10 * d * signs_.z;

    template_.currentType = type;
    // Written in place: a ring writes a hundred thousand of these.
    std::string& statement = star.statement;
    statement.clear();
    statement.reserve(96 + type.size());
    statement += "asteroidAdd(";
    appendWhole(statement, star.x);
    statement += ',';
    appendWhole(statement, star.y);
    statement += ',';
    appendWhole(statement, star.z);
    statement += ",\"Box\",";
    statement += type;
    statement += "Star, 0, 0, 0, 0, 0)";
    star.mark = options_.painting ? paint(a, b, swap) : std::nullopt;
}

std::optional<PixelPosition> StarField::paint(std::int64_t a, std::int64_t b, int swap) {
    const std::int64_t p = options_.levelSize / 300;
    if (p == 0) {
        if (!toldNoMarks_)
            log_.add("Level size below 300: the stars get no marks on the map");
        toldNoMarks_ = true;
        return std::nullopt;
    }
    const int w = options_.pictureWidth, h = options_.pictureHeight;
    // One axis divides as real numbers, the other as whole numbers.
    const auto along = [&](int sign) { return whole(double(a) / double(p) * sign + w / 2); };
    const auto across = [&](int sign) { return static_cast<std::int32_t>((b / p) * sign + h / 2); };
    const PixelPosition pixel = swap == 0 ? PixelPosition{along(signs_.x), across(signs_.y)}
                                          : PixelPosition{across(signs_.y), along(signs_.x)};
    canvas_.pixel = pixel;
    // A ring brings thousands of stars; beneath the other marks they hide none.
    paintMark(canvas_, pixel, style_, options_.autoColour, true);
    return pixel;
}

std::int64_t StarField::ring(StarBand band, const std::string& type,
                             const std::function<std::int32_t()>& readCount,
                             const std::function<bool(const Star&)>& placed) {
    std::int64_t count = 0;
    Star star; // one for all, so its statement's room is used again
    while (readCount() > count) {
        step(band, type, star);
        ++count;
        if (!placed(star))
            break;
    }
    return count;
}

std::string starLocalDefinition(const std::string& type, LocalTemplate& localTemplate,
                                ObjectIdCounter& counter) {
    counter.setIdText("Star");
    localTemplate.currentType = type;
    localTemplate.className = "Squadron";
    localTemplate.player = "-1";
    const std::string name = type + "Star";
    localTemplate.lastLocalStatement = squadronStatement({name, type, "Squadron", "0", "0", "0", "-1"});
    return localTemplate.lastLocalStatement;
}

} // namespace mapwright
