/*
 * Turns the argument list into run options in one pass from left to right, starting from the
 * defaults and letting a later repeat of an option win. The first unknown name, missing value or
 * unreadable number ends the pass with the usage text and no options.
 */
#include "soak/SoakOptions.h"

#include <charconv>

namespace {

template <typename Number> bool readNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text, so "10s" fails although from_chars reads 10 from it.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<SoakOptions> SoakOptions::parse(const std::string& program, const std::vector<std::string>& arguments,
                                              std::ostream& err) {
    const auto usage = [&]() -> std::optional<SoakOptions> {
        err << "usage: soak_" << program
            << " --sample DIR [--seconds N | --actions N] [--seed N] [--hang N] [--keep]\n";
        return std::nullopt;
    };
    SoakOptions options;
    options.program = program;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--keep") {
            options.keep = true;
            continue;
        }
        // Only --keep stands alone, so any other name in the last place lacks its value.
        if (i + 1 >= arguments.size())
            return usage();
        const std::string& value = arguments[++i];
        bool good = true;
        if (name == "--sample")
            options.sample = value;
        else if (name == "--seconds")
            good = readNumber(value, options.seconds);
        else if (name == "--actions")
            good = readNumber(value, options.actions);
        else if (name == "--seed")
            good = readNumber(value, options.seed);
        else if (name == "--hang")
            good = readNumber(value, options.hangSeconds) && options.hangSeconds > 0;
        else
            good = false;
        if (!good)
            return usage();
    }
    if (options.sample.empty())
        return usage();
    return options;
}
