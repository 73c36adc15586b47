#include "generators/RotationAxis.h"

namespace mapwright {

std::string RotationAxis::rangeText() const { return "random(" + from_ + "," + to_ + ")"; }

void RotationAxis::setRandom(bool ticked) {
    random_ = ticked;
    text_ = ticked ? rangeText() : fixed_;
}

void RotationAxis::setFixedText(std::string text) {
    fixed_ = std::move(text);
    text_ = fixed_;
}

void RotationAxis::setFromText(std::string text) {
    from_ = std::move(text);
    text_ = rangeText();
}

void RotationAxis::setToText(std::string text) {
    to_ = std::move(text);
    text_ = rangeText();
}

} // namespace mapwright
