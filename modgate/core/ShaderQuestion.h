#pragma once

namespace modgate {

// Whether a shader switch asks before it replaces the game's shaders. The
// player turns the question off once; the file noshaderquestion.txt in the
// working folder remembers it (settings.ini keeps its eight lines).
class ShaderQuestion {
public:
    static constexpr const char* offFile = "noshaderquestion.txt";

    static bool wanted();
    // Throws platform::Error when the file cannot be written.
    static void turnOff();
};

} // namespace modgate
