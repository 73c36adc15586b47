#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mapwright::test {

// True when the real Lua compiler accepts the text as a chunk.
inline bool luaAccepts(const std::string& script) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("level-" + std::to_string(std::hash<std::string>{}(script)) + ".lua");
    {
        std::ofstream out(file, std::ios::binary);
        out << script;
    }
    const std::string command = "luac5.4 -p '" + file.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::filesystem::remove(file);
    return status == 0;
}

} // namespace mapwright::test
