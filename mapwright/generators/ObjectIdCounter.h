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

    // The highest ID an object can be named with; "set ID to" takes the ID the
    // last object had, so at most one below it.
    static constexpr std::int32_t kLastId = 2147483647;
    static constexpr std::int32_t kLastSetId = kLastId - 1;

    void set(std::int32_t value);
    // The value of a "set ID to" text: a whole number from 0 to kLastSetId;
    // any other text throws platform::Error with the invalid-number message.
    static std::int32_t parseSetId(const std::string& text);
    // Steps the counter by one. At kLastId it stays and throws
    // platform::Error: a further name would wrap to a negative one.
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
