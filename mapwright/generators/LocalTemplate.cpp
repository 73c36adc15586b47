#include "generators/LocalTemplate.h"

#include "generators/LocalStatements.h"

#include "platform/WholeNumber.h"

namespace mapwright {

std::string LocalTemplate::buildSquadronStatement(const std::string& idText) {
    className = classSelectorText;
    player = playerSelectorText;
    const std::string name = localName(idText);
    lastLocalStatement = squadronStatement({name, currentType, className, rotations_[X].text(),
                                            rotations_[Y].text(), rotations_[Z].text(), player});
    return lastLocalStatement;
}

std::string LocalTemplate::buildNebulaStatement(const std::string& idText) {
    className = classSelectorText;
    player = playerSelectorText;
    lastLocalStatement = nebulaStatement({localName(idText), currentType, className, sizeText_});
    return lastLocalStatement;
}

std::string LocalTemplate::sizeSliderChanged(std::int32_t position) {
    size_ = position;
    sizeText_ = std::to_string(position);
    return sizeText_;
}

bool LocalTemplate::sizeEditChanged(const std::string& text) {
    if (text.size() < 2)
        return false;
    sizeText_ = text;
    size_ = platform::parseInt(text);
    return true;
}

} // namespace mapwright
