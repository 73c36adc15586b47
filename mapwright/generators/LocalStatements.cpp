#include "generators/LocalStatements.h"

namespace mapwright {

namespace {

std::string companionHead(std::int32_t x, std::int32_t y, std::int32_t z, const std::string& name) {
    return "asteroidAdd(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ",\"Box\"," +
           name;
}

} // namespace

std::string squadronStatement(const SquadronFields& f) {
    return "local " + f.name + "={" + f.name + "={class=\"" + f.className + "\",name=\"" + f.name + "\",type=\"" +
           f.type + "\",rotation={" + f.rotationX + "," + f.rotationY + "," + f.rotationZ + ",},player=" + f.player +
           ",number=1,},}";
}

std::string nebulaStatement(const NebulaFields& f) {
    return "local " + f.name + "={" + f.name + "={class=\"" + f.className + "\",kind=\"" + f.name + "\",type=\"" +
           f.type + "\",color={1,1,1,1},size=" + f.sizeText + ",number=1,},}";
}

std::string squadronCompanion(std::int32_t x, std::int32_t y, std::int32_t z, const std::string& name) {
    return companionHead(x, y, z, name) + ", 0, 0, 0, 0, 0)";
}

std::string nebulaCompanion(std::int32_t x, std::int32_t y, std::int32_t z, const std::string& name) {
    return companionHead(x, y, z, name) +
           ",random(6000, 18000), random(6000, 18000), random(6000, 18000), random(0, 360), random(0, 360))";
}

} // namespace mapwright
