#include "core/ShaderSwitch.h"

#include "core/BatchRunner.h"
#include "core/BatchValue.h"
#include "core/GamePaths.h"
#include "core/ShaderBackups.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <system_error>

namespace modgate {
namespace {

std::string launcherFolderFromFile() {
    if (!platform::fileExists(launcherFolderFile))
        return {};
    std::string text = platform::readFile(launcherFolderFile);
    // The interpreter ends the folder with a line break; take it off whatever its form.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

bool liesWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code ec;
    const auto a = std::filesystem::weakly_canonical(inner, ec);
    const auto b = std::filesystem::weakly_canonical(outer, ec);
    if (ec)
        return true;
    auto i = a.begin();
    for (auto o = b.begin(); o != b.end(); ++o, ++i) {
        if (o->empty())
            continue;
        if (i == a.end() || *i != *o)
            return false;
    }
    return true;
}

} // namespace

std::string shaderSourceFolder(ShaderSet set) {
    return set == ShaderSet::PerPixel ? "\\shaders\\perpixel\\shaders" : "\\shaders\\hw2normal\\shaders";
}

std::string shaderSetFolder(ShaderSet set) { return shaderSourceFolder(set).substr(1); }

bool shaderSetAvailable(ShaderSet set) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(platform::hostPath(shaderSetFolder(set)), ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            return true;
    return false;
}

ShaderBackups shaderBackups(const std::string& typedFolder) {
    return ShaderBackups(absoluteGameFolder(typedFolder), {platform::hostPath(shaderSetFolder(ShaderSet::PerPixel)),
                                                            platform::hostPath(shaderSetFolder(ShaderSet::Normal))});
}

std::string launcherFolderBatch() { return "chdir >folder.txt\r\n"; }

std::string shaderCopyBatch(const std::string& gameFolder, const std::string& launcherFolder, ShaderSet set,
                            bool removeExisting, bool pause) {
    // The folders to remove and to fill are named in full: should the change
    // into the data folder fail, the batch still acts on the game's folder only.
    const std::string shaders = batchValue(dataFolderPath(gameFolder) + "shaders", BatchPlace::InsideQuotes);
    std::string text = "cd /d " + batchValue(dataFolderPath(gameFolder)) + "\r\n";
    if (removeExisting)
        text += "rmdir \"" + shaders + "\" /s /q\r\n";
    text += "xcopy \"" + batchValue(launcherFolder + shaderSourceFolder(set), BatchPlace::InsideQuotes) + "\" \"" +
            shaders + "\\\" /e\r\n";
    if (pause)
        text += "pause\r\n";
    return text;
}

std::string shaderSwitchQuestion(const std::string& typedFolder, ShaderSet set) {
    const std::string gameFolder = absoluteGameFolder(typedFolder);
    const std::string shaders = dataFolderPath(gameFolder) + "shaders";
    const std::string source = shaderSetFolder(set);
    std::size_t files = 0;
    std::error_code ec;
    const auto host = platform::hostPath(shaders);
    if (!std::filesystem::is_directory(host, ec))
        return "The switch copies the set " + source + " beside the launcher into " + shaders + ". Switch now?";
    for (std::filesystem::recursive_directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec))
        files += it->is_regular_file(ec) ? 1 : 0;
    return "The switch replaces " + shaders + " (" + std::to_string(files) + (files == 1 ? " file" : " files") +
           ") by the set " + source + " beside the launcher. The folder as it is now is kept beside it as " +
           ShaderBackups::namePrefix + "<date>-<time>, and \"Restore the shaders from before\" puts it back. " +
           "Switch now?";
}

ShaderReport installedShaderReport(const std::string& gameFolder) {
    const std::string perPixel = gameFolder + "data\\shaders\\vp_arb\\asteroid0.vp";
    const std::string normal = gameFolder + "data\\shaders\\fp_arb\\badge.fp";
    if (platform::fileExists(perPixel))
        return {"PerPixel shader load succes.", true, {}, {}};
    if (platform::fileExists(normal))
        return {"hw2 normal shader load succes.", true, {}, {}};
    return {shaderFailureText, false, "Neither " + perPixel + " nor " + normal + " is there: no shader set is installed.", {}};
}

std::optional<ShaderReport> switchShaders(const BatchRunner& runner, const std::string& typedFolder, ShaderSet set,
                                          bool pause) {
    if (!gameProgramExists(typedFolder))
        return std::nullopt;
    requireBatchValue("the game folder", typedFolder);
    const std::string gameFolder = absoluteGameFolder(typedFolder);
    // The folder is learned anew each time: a folder.txt of an earlier switch
    // must not stand in for an answer the interpreter did not give.
    if (platform::fileExists(launcherFolderFile))
        platform::deleteFile(launcherFolderFile);
    runner.writeAndRun(shaderBatchName, launcherFolderBatch(), BatchName::Plain);

    const std::string launcherFolder = launcherFolderFromFile();
    requireBatchValue("the launcher folder", launcherFolder);
    const std::string source = launcherFolder + shaderSourceFolder(set);
    const std::string data = dataFolderPath(gameFolder);
    const std::string shaders = data + "shaders";
    auto refused = [](std::string reason) { return ShaderReport{shaderFailureText, false, std::move(reason), {}}; };
    if (launcherFolder.empty())
        return refused("The command interpreter did not tell the launcher's folder: " + std::string(launcherFolderFile) +
                       " was not written, so the shader sets beside the launcher cannot be found.");
    if (!platform::folderExists(source))
        return refused("The shader set " + source + " is not there.");
    if (!platform::folderExists(data))
        return refused("The game has no data folder " + data + ".");
    if (liesWithin(platform::hostPath(source), platform::hostPath(shaders)))
        return refused("The shader set " + source + " lies inside " + shaders +
                       ", which the switch removes before it copies.");

    const ShaderBackups backups(gameFolder, {platform::hostPath(launcherFolder + shaderSourceFolder(ShaderSet::PerPixel)),
                                             platform::hostPath(launcherFolder + shaderSourceFolder(ShaderSet::Normal))});
    const std::optional<std::string> kept = backups.keep(ShaderBackups::Clock::now());
    runner.writeAndRun(shaderBatchName,
                       shaderCopyBatch(gameFolder, launcherFolder, set, platform::folderExists(shaders), pause),
                       BatchName::Plain);
    ShaderReport report = installedShaderReport(gameFolder);
    report.kept = kept.value_or("");
    return report;
}

} // namespace modgate
