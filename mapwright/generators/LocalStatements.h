#pragma once

#include <cstdint>
#include <string>

namespace mapwright {

// The texts of local objects. A "local" row defines a named Lua table; each
// "asteroidADD" companion places it by that name (written without quotes, so it
// refers to the table).

struct SquadronFields {
    std::string name;      // local name: current type + ID text
    std::string type;
    std::string className;
    std::string rotationX;
    std::string rotationY;
    std::string rotationZ;
    std::string player;
};

struct NebulaFields {
    std::string name;
    std::string type;
    std::string className;
    std::string sizeText;
};

std::string squadronStatement(const SquadronFields& fields);
std::string nebulaStatement(const NebulaFields& fields);
std::string squadronCompanion(std::int32_t x, std::int32_t y, std::int32_t z, const std::string& name);
std::string nebulaCompanion(std::int32_t x, std::int32_t y, std::int32_t z, const std::string& name);

} // namespace mapwright
