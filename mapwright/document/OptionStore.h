#pragma once

#include "document/NameValueList.h"

#include <string>
#include <string_view>

namespace mapwright {

// The named level settings of the "Options" tab, kept in option.ini.
class OptionStore : public NameValueList {
public:
    // What a lookup of a missing option gives: the title of the grid's value column.
    static constexpr std::string_view kMissing = "Value";
    static constexpr std::string_view kFileName = "option.ini";

    // Starts with the eleven default rows.
    OptionStore();
    static std::vector<std::string> defaultRows();

    std::string lookup(std::string_view name) const;

    // Replaces the whole store by the file's lines, one row each.
    void load(std::string_view path);
    // Writes every row followed by CR LF; the old file stays whole when this fails.
    void save(std::string_view path) const;
};

} // namespace mapwright
