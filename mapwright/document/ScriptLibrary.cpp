#include "document/ScriptLibrary.h"

#include "document/LibraryFileName.h"
#include "document/Log.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {

std::vector<std::string> ScriptLibrary::list() {
    return platform::listFolder(".", "*.txt");
}

std::string ScriptLibrary::show(const std::string& name) {
    log_.add(name);
    if (!platform::fileExists(name))
        return {};
    return platform::readFile(name);
}

void ScriptLibrary::save(const std::string& name, const std::string& editorText) {
    platform::writeLines(name, platform::splitLines(editorText), platform::FinalBreak::Yes);
}

void ScriptLibrary::saveAs(const std::string& typedName, const std::string& text) {
    save(libraryFileName(typedName, ".txt"), text);
}

bool ScriptLibrary::remove(const std::string& name) {
    if (!platform::fileExists(name))
        return false;
    platform::deleteFile(name);
    return true;
}

} // namespace mapwright
