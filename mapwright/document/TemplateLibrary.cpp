#include "document/TemplateLibrary.h"

#include "document/LibraryFileName.h"
#include "document/Log.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {
namespace {

std::string lessExtension(const std::string& item) {
    return item.size() > 4 ? item.substr(0, item.size() - 4) : std::string();
}

} // namespace

void TemplateLibrary::save(const std::string& typedName, const std::string& editorText) {
    const std::string path = std::string(kSaveFolder) + libraryFileName(typedName, ".ini");
    platform::writeLines(path, platform::splitLines(editorText), platform::FinalBreak::Yes);
    writeList();
}

void TemplateLibrary::writeList() {
    platform::writeLines(kListFile, platform::listFolder(kSaveFolder, "*.ini"), platform::FinalBreak::Yes);
}

std::optional<std::vector<std::string>> TemplateLibrary::refresh() {
    const std::string path = std::string(kFolder) + "asteroidADD.txt";
    if (!platform::fileExists(path))
        return std::nullopt;
    log_.add("soubor objects nalezena");
    return platform::readLines(path);
}

void TemplateLibrary::select(const std::string& item, TemplateSelection& selection) {
    const std::string path = kFolder + item;
    if (platform::fileExists(path))
        selection.templateText = platform::joinLines(platform::readLines(path), platform::FinalBreak::Yes);
    const std::string base = lessExtension(item);
    const std::string picture = std::string(kFolder) + base + ".jpg";
    selection.preview =
        platform::decodeJpeg(platform::fileExists(picture) ? picture : std::string(kFolder) + "empty.jpg");
    log_.add(item);
    log_.add(base);
}

bool TemplateLibrary::remove(const std::string& item) {
    // The list file is text anyone can edit; a name in it must not reach
    // beyond the template folder.
    const std::string path = kFolder + libraryFileName(item, "");
    if (!platform::fileExists(path))
        return false;
    platform::deleteFile(path);
    writeList();
    return true;
}

} // namespace mapwright
