#pragma once

#include <string>

namespace mapwright {

// One rotation axis of the local template: a fixed value, or a range that the
// game draws from ("random(0,360)"). The field is the text the squadron form
// writes; each control event sets it the way that event says, so it always
// follows the control touched last.
class RotationAxis {
public:
    const std::string& text() const { return text_; }
    bool random() const { return random_; }

    // "random(" + from + "," + to + ")", the edits' texts as typed.
    std::string rangeText() const;

    // The random box ticked or cleared.
    void setRandom(bool ticked);
    void setFixedText(std::string text);
    void setFromText(std::string text);
    void setToText(std::string text);

private:
    bool random_ = false;
    std::string fixed_ = "0";
    std::string from_ = "0";
    std::string to_ = "360";
    std::string text_ = "0";
};

} // namespace mapwright
