#pragma once

#include <cstdint>
#include <string>

namespace mapwright {

// The object ID counter makes the names of local objects unique; the ID text is
// what names are built from. Other tools set the ID text for a while ("Star", a
// group suffix); the next refresh puts the counter's text back.
class ObjectIdCounter {
public:
    std::int32_t value() const { return value_; }
    const std::string& idText() const { return idText_; }

    void set(std::int32_t value);
    // Steps the counter by one, wrapping like a 32-bit integer.
    void stepByOne();
    void setIdText(std::string text) { idText_ = std::move(text); }
    // ID text := the counter's decimal text.
    void refreshIdText();

    // The step that opens every placement on the map: unless frozen, the
    // counter steps by one; the ID text is refreshed. Returns the log line
    // (the counter's decimal text).
    std::string placementStep(bool frozen);

private:
    std::int32_t value_ = 0;
    std::string idText_;
};

} // namespace mapwright
