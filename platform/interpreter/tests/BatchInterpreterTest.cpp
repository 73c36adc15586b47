/*
 * Runs small batches through the interpreter in a temporary folder and checks what they leave
 * behind: the files on disk, the text on both output streams and the error level. Most cases are
 * rows of one table, and a single parameterised test builds each row's tree, runs its batch and
 * compares the whole tree afterwards. Placeholders in the rows are filled in with the folder's
 * real path, so one table serves every run. The separate tests at the end cover what a row can't
 * express: answers typed by a user, batch arguments, and several commands joined on one line.
 */
#include "platform/interpreter/BatchInterpreter.h"

#include "platform/tests/ProcessTesting.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using platform::test::ScopedEnvironment;
using platform::test::TempFolder;
using platform::wincmd::BatchInterpreter;
using platform::wincmd::Console;

namespace {

// A folder tree as path -> what is there: a file's bytes, "-> target" for a
// link, "<dir>" for an empty folder (folders with entries show through them).
using Tree = std::map<std::string, std::string>;

// One case of the table. The fields with an initializer may be left out of a row; designated
// initializers must keep the order of declaration, so a new field has to go where the existing
// rows still name theirs in order.
struct Row {
    const char* name;
    // Keys are paths relative to the temporary folder and are not expanded; only the values are. A
    // key that starts with "drive_c/" also makes the test map drive C: to that folder.
    Tree before;
    // Bytes as the interpreter gets them, so letters beyond ASCII are written as Windows-1252
    // escapes. A hex escape swallows every hex digit after it, which is why "\xDC" "ber" is split:
    // unsplit, "be" would join the escape. It is a std::string so that a batch can hold a NUL, as
    // the row that refuses such a line does.
    std::string batch;
    Tree after;                  // the whole tree afterwards, the Wine prefix left out
    // Only what reaches the console; redirected text is expected in the tree instead. The row that
    // runs xcopy twice shows the difference /Q makes: the first run prints both file names and "2
    // File(s) copied", the second the count alone.
    std::string out = {};
    // Left empty, it demands that the batch reports no error at all. "cd nothere 2>err.txt"
    // therefore has its message in the expected tree and not here.
    std::string err = {};
    // The level left by the last command that sets one. In the redirection row "cd nothere" sets 1
    // and the "echo." after it leaves that alone, so 1 is expected. In the unknown-command row the
    // failed rmdir is followed by a cd that succeeds, so the result is 0.
    int level = 0;
    // Relative to the temporary folder; empty means that folder itself.
    std::string startIn = {};    // folder the batch starts in
    // Pointing it at "{root}/tools" alone decides whether wine can be found, whatever the machine
    // has installed: one row puts a recorder named wine there, another just a readme.txt and
    // expects the start to fail.
    std::string path = {};       // PATH while the batch runs; empty leaves it
    // The record holds the program's current folder, then one argument per line, then "end".
    // Through wine the first argument is the program's own path.
    bool waitsForRecord = false; // a started program writes record.txt
};

// Fills in the placeholders of a row's text. Values before and after the run, the batch and the
// expected output all pass through here with the same root, so they agree on the paths.
std::string expand(std::string text, const fs::path& root) {
    auto replaceAll = [&](const std::string& what, const std::string& with) {
        // The search goes on behind the inserted text, so a replacement that contained its own
        // placeholder would not be expanded again and the loop ends.
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
            text.replace(at, what.size(), with);
    };
    // The script is given the same record.txt that the test later waits for; the two paths must
    // stay equal.
    replaceAll("{recorder}", platform::test::recorderScript(root / "record.txt"));
    replaceAll("{root}", root.string());
    return text;
}

// Writes a tree to disk, making parent folders as needed. What an entry becomes is decided by its
// text after expansion, so "{recorder}" is judged by the script it stands for, and "->
// {root}/outside" becomes a link with an absolute target. Text starting with "#!" is written as an
// executable so that start can run it. A file whose plain content began with one of these marks
// could not be expressed.
void build(const Tree& tree, const fs::path& root) {
    for (const auto& [relative, what] : tree) {
        const fs::path entry = root / relative;
        fs::create_directories(entry.parent_path());
        const std::string content = expand(what, root);
        if (content == "<dir>")
            fs::create_directories(entry);
        else if (content.rfind("-> ", 0) == 0)
            fs::create_symlink(content.substr(3), entry);
        else if (content.rfind("#!", 0) == 0)
            platform::test::writeExecutable(entry, content);
        else
            std::ofstream(entry, std::ios::binary) << content;
    }
}

// Reads the folder back in the form the rows use, the reverse of build. The iterator does not
// descend into links to folders, so a link that leads back up the tree can't make it loop, and
// nothing outside is read through one. A folder with entries gets no entry of its own.
Tree snapshot(const fs::path& root) {
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        if (relative == "wineprefix") {
            // Skips what is below the prefix, while the continue skips the prefix itself. The
            // drive's own folder, drive_c, lies beside it and is still compared.
            it.disable_recursion_pending();
            continue;
        }
        // Links must be tested first: the folder and file tests below follow a link and would
        // record its target's kind, hiding whether the interpreter copied the link or what it
        // leads to.
        if (it->is_symlink())
            tree[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory() && fs::is_empty(it->path()))
            tree[relative] = "<dir>";
        else if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            // For an empty file this inserts nothing and sets the stream's fail bit, yet str()
            // still gives the empty string that the rows use for such a file.
            bytes << in.rdbuf();
            tree[relative] = bytes.str();
        }
    }
    return tree;
}

// Test names show the row's name, not its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Holds no state: the folder, PATH and the interpreter are set up in the test body for each row,
// so rows don't lean on one another.
class BatchTable : public testing::TestWithParam<Row> {};

// Builds the row's tree, runs the batch in this process and then compares level, output and tree.
// The checks are EXPECTs, so one failing row shows all its differences at once.
TEST_P(BatchTable, LeavesTheExpectedTree) {
    const Row& row = GetParam();
    TempFolder temp;
    const fs::path& root = temp.path();
    // Drive C: exists just for rows that use it. The others depend on its absence: with no drive
    // holding the folder, chdir has to print the host path, "{root}/launcher".
    const bool usesDrive = std::any_of(row.before.begin(), row.before.end(),
                                       [](const auto& entry) { return entry.first.rfind("drive_c/", 0) == 0; });
    if (usesDrive)
        temp.mapDrive('c', "drive_c");
    build(row.before, root);
    // The current folder belongs to the whole process and a batch's cd moves it, so it is set anew
    // for each row. This must follow build, since the call throws when the folder does not exist.
    fs::current_path(root / row.startIn);
    // An optional, so that the changed PATH lasts until the end of the test and not just to the
    // end of the if, and stays untouched for rows that name none.
    std::optional<ScopedEnvironment> path;
    if (!row.path.empty())
        path.emplace("PATH", expand(row.path, root));

    std::ostringstream out, err;
    // There is no readLine here, so nobody can answer. Rows therefore keep clear of pause and give
    // /q with rmdir /s; prompts are tested separately below.
    BatchInterpreter interpreter(Console{&out, &err, nullptr});
    const int level = interpreter.runText(expand(row.batch, root));

    EXPECT_EQ(level, row.level);
    EXPECT_EQ(out.str(), expand(row.out, root));
    EXPECT_EQ(err.str(), expand(row.err, root));
    // start does not wait for its program, so the batch can be over before the record is written.
    // Waiting has to come before the snapshot, or record.txt could be absent from it or cut short.
    if (row.waitsForRecord) {
        EXPECT_TRUE(platform::test::waitForRecord(root / "record.txt").has_value());
    }
    // A "{recorder}" in the expected tree expands to the very script build wrote, so a started
    // program must also come through the run unchanged.
    Tree expected;
    for (const auto& [relative, what] : row.after)
        expected[relative] = expand(what, root);
    // Compares whole maps: a row has to list the files it left alone as well, and a stray file
    // fails it just as a lost one does.
    EXPECT_EQ(snapshot(root), expected);
}

// The final tree is where many rows make their point. In the row that removes links, "outside"
// must keep its file although two removed folders held links to it and "old" was itself one;
// game/data ends up empty and so appears as "<dir>". In the shader row xcopy reports 2 files for
// asteroid0.vp and the link outlink: a link counts as one, while the empty folder is made but not
// counted. Rows that refuse something end with a harmless command to show that the batch goes on.
const Row rows[] = {
    {.name = "cd_into_a_mapped_drive_path_with_a_blank",
     .before = {{"drive_c/My Games/hw2/Data/a.big", "x"}},
     .batch = "cd /d \"C:\\my games\\HW2\\data\"\r\nchdir >folder.txt\r\ncd >>..\\folder.txt",
     .after = {{"drive_c/My Games/hw2/Data/a.big", "x"},
               {"drive_c/My Games/hw2/Data/folder.txt", "C:\\My Games\\hw2\\Data\r\n"},
               {"drive_c/My Games/hw2/folder.txt", "C:\\My Games\\hw2\\Data\r\n"}}},
    {.name = "chdir_outside_any_drive_prints_the_host_path",
     .before = {{"launcher/settings.ini", ""}},
     .batch = "cd launcher\nchdir >folder.txt\n",
     .after = {{"launcher/settings.ini", ""}, {"launcher/folder.txt", "{root}/launcher\r\n"}}},
    {.name = "dir_lists_archives_lower_case_and_sorted",
     .before = {{"drive_c/games/Homeworld2/data/Beta.BIG", "b"},
                {"drive_c/games/Homeworld2/data/alpha.big", "a"},
                {"drive_c/games/Homeworld2/data/My Mod.big", "m"},
                {"drive_c/games/Homeworld2/data/Gamma.Big", "g"},
                {"drive_c/games/Homeworld2/data/readme.txt", "r"},
                {"drive_c/games/Homeworld2/data/folder.big/inside.big", "f"}},
     .batch = "cd /d C:\\games\\Homeworld2\\data\r\ndir *.big /l /o n /b >modlist.txt",
     .after = {{"drive_c/games/Homeworld2/data/Beta.BIG", "b"},
               {"drive_c/games/Homeworld2/data/alpha.big", "a"},
               {"drive_c/games/Homeworld2/data/My Mod.big", "m"},
               {"drive_c/games/Homeworld2/data/Gamma.Big", "g"},
               {"drive_c/games/Homeworld2/data/readme.txt", "r"},
               {"drive_c/games/Homeworld2/data/folder.big/inside.big", "f"},
               // Windows lists a folder whose name matches the mask like a file.
               {"drive_c/games/Homeworld2/data/modlist.txt",
                "alpha.big\r\nbeta.big\r\nfolder.big\r\ngamma.big\r\nmy mod.big\r\n"}}},
    {.name = "dir_without_a_match_leaves_an_empty_list",
     .before = {{"data/readme.txt", "r"}},
     .batch = "cd /d data\r\ndir *.big /l /o n /b >modlist.txt",
     .after = {{"data/readme.txt", "r"}, {"data/modlist.txt", ""}},
     .err = "File Not Found\r\n",
     .level = 1},
    {.name = "doubled_percent_is_one_percent",
     .before = {{"50%/50%.big", "half"}, {"50%/5.big", "five"}},
     .batch = "cd /d 50%%\r\ndir 50%%.big /b >list.txt\r\nxcopy 50%%.big \"copy of 50%%\\\" /q",
     .after = {{"50%/50%.big", "half"},
               {"50%/5.big", "five"},
               {"50%/list.txt", "50%.big\r\n"},
               {"50%/copy of 50%/50%.big", "half"}},
     .out = "1 File(s) copied\r\n"},
    {.name = "quotes_keep_ampersand_and_friends_literal",
     .before = {{"drive_c/games/R&D (old)/data/X.big", "x"}},
     .batch = "cd /d \"C:\\games\\R&D (old)\\data\"\r\n"
              "dir *.big /b /l >\"R&D | list.txt\"\r\n"
              "echo \"a & b | c < d ^ e\">echo.txt\r\n"
              "echo a^&b^>c>>echo.txt",
     .after = {{"drive_c/games/R&D (old)/data/X.big", "x"},
               {"drive_c/games/R&D (old)/data/R&D | list.txt", "x.big\r\n"},
               {"drive_c/games/R&D (old)/data/echo.txt", "\"a & b | c < d ^ e\"\r\na&b>c\r\n"}}},
    {.name = "rmdir_removes_links_as_links",
     .before = {{"outside/keep.txt", "keep"},
                {"game/data/shaders/fp_arb/badge.fp", "old"},
                {"game/data/shaders/fp_arb/outside", "-> {root}/outside"},
                {"game/data/shaders/keep-link", "-> {root}/outside/keep.txt"},
                {"game/data/shaders/up", "-> ../.."},
                {"game/data/old", "-> {root}/outside"}},
     .batch = "cd /d game\\data\\\r\nrmdir shaders /s /q\r\nrd old /s /q",
     .after = {{"outside/keep.txt", "keep"}, {"game/data", "<dir>"}}},
    {.name = "shader_batch_copies_a_tree_and_links_stay_links",
     .before = {{"launcher/shaders/perpixel/shaders/vp_arb/asteroid0.vp", "vp"},
                {"launcher/shaders/perpixel/shaders/empty", "<dir>"},
                {"launcher/shaders/perpixel/shaders/outlink", "-> {root}/outside"},
                {"outside/secret.txt", "s"},
                {"drive_c/games/Homeworld2/data/shaders/fp_arb/badge.fp", "old"}},
     .batch = "cd /d C:\\games\\Homeworld2\\data\\\r\n"
              "rmdir shaders /s /q\r\n"
              "xcopy \"{root}/launcher\\shaders\\perpixel\\shaders\" \"shaders\\\" /e\r\n",
     .after = {{"launcher/shaders/perpixel/shaders/vp_arb/asteroid0.vp", "vp"},
               {"launcher/shaders/perpixel/shaders/empty", "<dir>"},
               {"launcher/shaders/perpixel/shaders/outlink", "-> {root}/outside"},
               {"outside/secret.txt", "s"},
               {"drive_c/games/Homeworld2/data/shaders/vp_arb/asteroid0.vp", "vp"},
               {"drive_c/games/Homeworld2/data/shaders/empty", "<dir>"},
               {"drive_c/games/Homeworld2/data/shaders/outlink", "-> {root}/outside"}},
     .out = "{root}/launcher\\shaders\\perpixel\\shaders\\outlink\r\n"
            "{root}/launcher\\shaders\\perpixel\\shaders\\vp_arb\\asteroid0.vp\r\n"
            "2 File(s) copied\r\n",
     .startIn = "launcher"},
    {.name = "xcopy_extra_switches_make_the_folder_and_overwrite",
     .before = {{"src/a.txt", "a"}, {"src/sub/b.txt", "b"}},
     .batch = "xcopy src dst /e /i\r\necho changed>src\\a.txt\r\nxcopy src dst /E /Y /Q",
     .after = {{"src/a.txt", "changed\r\n"},
               {"src/sub/b.txt", "b"},
               {"dst/a.txt", "changed\r\n"},
               {"dst/sub/b.txt", "b"}},
     .out = "src\\a.txt\r\nsrc\\sub\\b.txt\r\n2 File(s) copied\r\n2 File(s) copied\r\n"},
    {.name = "redirection_writes_and_appends",
     .before = {{"out.txt", "old"}},
     .batch = "echo one>out.txt\r\necho two >>out.txt\r\n1>>out.txt echo three\r\ncd nothere 2>err.txt\r\necho.",
     .after = {{"out.txt", "one\r\ntwo \r\nthree\r\n"}, {"err.txt", "The system cannot find the path specified.\r\n"}},
     .out = "\r\n",
     .level = 1},
    {.name = "unknown_command_is_reported_and_the_batch_goes_on",
     .before = {{"sub", "<dir>"}},
     .batch = "frobnicate now\r\nrmdir nothere /s /q\r\ncd sub\r\ncd >here.txt",
     .after = {{"sub/here.txt", "{root}/sub\r\n"}},
     .err = "'frobnicate' is not recognized as an internal or external command,\r\n"
            "operable program or batch file.\r\n"
            "The system cannot find the file specified.\r\n"},
    {.name = "start_runs_the_game_detached_in_the_current_folder",
     .before = {{"drive_c/games/Homeworld2/bin/Release/Homeworld2.exe", "{recorder}"}},
     .batch = "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\n"
              "start Homeworld2.exe -mod \"my mod.big\" -nomovies -w 1024 -luatrace",
     .after = {{"drive_c/games/Homeworld2/bin/Release/Homeworld2.exe", "{recorder}"},
               {"record.txt", "{root}/drive_c/games/Homeworld2/bin/Release\n-mod\nmy mod.big\n-nomovies\n-w\n1024\n"
                              "-luatrace\nend\n"}},
     .waitsForRecord = true},
    {.name = "start_takes_a_first_quoted_word_as_the_title",
     .before = {{"drive_c/game/Homeworld2.exe", "{recorder}"}, {"work", "<dir>"}},
     .batch = "cd work\r\nstart \"\" \"C:\\game\\Homeworld2.exe\" -mod 50%%.big \"a \\\"q\\\" b\"",
     .after = {{"drive_c/game/Homeworld2.exe", "{recorder}"},
               {"work", "<dir>"},
               {"record.txt", "{root}/work\n-mod\n50%.big\na \"q\" b\nend\n"}},
     .waitsForRecord = true},
    {.name = "start_runs_a_windows_program_through_wine",
     .before = {{"drive_c/game/Game.exe", "MZ\x90"}, {"tools/wine", "{recorder}"}},
     .batch = "start \"Game\" C:\\game\\game.exe -windowed",
     .after = {{"drive_c/game/Game.exe", "MZ\x90"},
               {"tools/wine", "{recorder}"},
               {"record.txt", "{root}\n{root}/wineprefix/dosdevices/c:/game/Game.exe\n-windowed\nend\n"}},
     .path = "{root}/tools",
     .waitsForRecord = true},
    {.name = "start_reports_a_windows_program_without_wine_and_a_missing_one",
     .before = {{"drive_c/game/Game.exe", "MZ\x90"}, {"tools/readme.txt", "r"}},
     .batch = "start C:\\game\\Game.exe\r\nstart Homeworld2.exe -mod a.big",
     .after = {{"drive_c/game/Game.exe", "MZ\x90"}, {"tools/readme.txt", "r"}},
     .err = "Cannot run C:\\game\\Game.exe: it is a Windows program and wine is not on PATH.\r\n"
            "The system cannot find the file Homeworld2.exe.\r\n",
     .level = 1,
     .path = "{root}/tools"},
    // Names cross the interpreter's borders: host names are UTF-8, batch text Windows-1252.
    {.name = "dir_writes_host_names_in_windows_1252_beside_their_base_letters",
     .before = {{"data/zz.big", ""}, {"data/café.big", ""}, {"data/Ünï.BIG", ""}, {"data/umbra.big", ""},
                {"data/ubuntu.big", ""}, {"data/alpha.big", ""}, {"data/Œuvre.big", ""}},
     .batch = "cd data\r\ndir *.big /l /o n /b >modlist.txt",
     .after = {{"data/zz.big", ""}, {"data/café.big", ""}, {"data/Ünï.BIG", ""}, {"data/umbra.big", ""},
               {"data/ubuntu.big", ""}, {"data/alpha.big", ""}, {"data/Œuvre.big", ""},
               {"data/modlist.txt",
                "alpha.big\r\ncaf\xE9.big\r\n\x9Cuvre.big\r\nubuntu.big\r\numbra.big\r\n\xFCn\xEF.big\r\nzz.big\r\n"}}},
    {.name = "dir_writes_a_name_with_no_windows_1252_form_with_question_marks",
     .before = {{"data/日本.big", ""}},
     .batch = "dir data /b >list.txt",
     .after = {{"data/日本.big", ""}, {"list.txt", "??.big\r\n"}}},
    {.name = "windows_1252_paths_reach_the_host_names",
     .before = {{"drive_c/Jeux/Café/shaders/vp.txt", "s"}},
     .batch = "cd /d C:\\Jeux\\Caf\xE9\r\n"
              "chdir >..\\o\xF9.txt\r\n"
              "xcopy \"shaders\" \"C:\\Jeux\\D\xFC\\\" /e >nul\r\n"
              "rmdir \"C:\\Jeux\\Caf\xE9\\shaders\" /s /q",
     .after = {{"drive_c/Jeux/Café", "<dir>"},
               {"drive_c/Jeux/où.txt", "C:\\Jeux\\Caf\xE9\r\n"},
               {"drive_c/Jeux/Dü/vp.txt", "s"}}},
    {.name = "start_hands_windows_1252_arguments_to_the_program_as_host_text",
     .before = {{"drive_c/game/Homeworld2.exe", "{recorder}"}},
     .batch = "cd /d C:\\game\r\nstart Homeworld2.exe -mod caf\xE9.big \"\x80 \xDC" "ber\"",
     .after = {{"drive_c/game/Homeworld2.exe", "{recorder}"},
               {"record.txt", "{root}/drive_c/game\n-mod\ncafé.big\n€ Über\nend\n"}},
     .waitsForRecord = true},
    {.name = "rmdir_never_takes_a_drive_or_the_wine_prefix_however_spelled",
     .before = {{"drive_c/games/keep.txt", "k"}},
     .batch = "rd c:.\r\nrd /s /q C:\\.\r\nrd /s /q c:\\games\\..\r\nrd /s /q C:\\.\\\r\n"
              "rd /s /q {root}/wineprefix\r\nrd /s /q {root}/wineprefix/dosdevices/c:/..\r\n"
              "echo still>C:\\games\\still.txt",
     .after = {{"drive_c/games/keep.txt", "k"}, {"drive_c/games/still.txt", "still\r\n"}},
     .err = "Access is denied.\r\nAccess is denied.\r\nAccess is denied.\r\nAccess is denied.\r\n"
            "Access is denied.\r\nAccess is denied.\r\n",
     .level = 1},
    // As Windows does: a word sort passes over "-" and "'", folders match a
    // mask like files, and the dots and blanks that end a path are dropped.
    {.name = "dir_sorts_by_name_passing_over_hyphens_and_apostrophes",
     .before = {{"d/b.big", ""}, {"d/a-c.big", ""}, {"d/ab.big", ""}, {"d/a'd.big", ""}, {"d/co-op.big", ""},
                {"d/coop.big", ""}, {"d/-z.big", ""}},
     .batch = "dir d\\*.big /l /o n /b >list.txt",
     .after = {{"d/b.big", ""}, {"d/a-c.big", ""}, {"d/ab.big", ""}, {"d/a'd.big", ""}, {"d/co-op.big", ""},
               {"d/coop.big", ""}, {"d/-z.big", ""},
               {"list.txt", "ab.big\r\na-c.big\r\na'd.big\r\nb.big\r\ncoop.big\r\nco-op.big\r\n-z.big\r\n"}}},
    {.name = "dir_lists_folders_that_match_the_mask",
     .before = {{"data/Pack.BIG/x.txt", "x"}, {"data/a.big", ""}, {"data/other/y.big", ""}},
     .batch = "cd data\r\ndir *.big /l /o n /b >..\\list.txt",
     .after = {{"data/Pack.BIG/x.txt", "x"}, {"data/a.big", ""}, {"data/other/y.big", ""},
               {"list.txt", "a.big\r\npack.big\r\n"}}},
    {.name = "rmdir_drops_a_trailing_dot_or_blank",
     .before = {{"drive_c/t/x/a.txt", "a"}, {"drive_c/t/y/b.txt", "b"}, {"drive_c/t/keep/k.txt", "k"}},
     .batch = "rmdir \"C:\\t\\x.\" /s /q\r\nrmdir \"C:\\T\\Y \" /s /q\r\nrmdir \"C:\\t\\keep. .\" /q",
     .after = {{"drive_c/t/keep/k.txt", "k"}},
     .err = "The directory is not empty.\r\n",
     .level = 1},
    {.name = "xcopy_into_a_current_folder_that_was_removed_copies_nothing",
     .before = {{"Game/Data/a.txt", "a"}, {"Src/s.txt", "s"}},
     .batch = "cd Game\r\nrd /s /q {root}/Game\r\nxcopy {root}/Src /s /i\r\necho next>{root}/next.txt",
     .after = {{"Src/s.txt", "s"}, {"next.txt", "next\r\n"}},
     .out = "0 File(s) copied\r\n",
     .err = "Invalid path\r\n",
     .level = 1},
    {.name = "xcopy_refuses_a_target_inside_its_source_and_lines_with_nul",
     .before = {{"Sub/a.txt", "a"}, {"link", "-> Sub"}},
     .batch = std::string("xcopy Sub Sub\\inner /s /e /i /y\r\nxcopy Sub link\\x /e /i\r\nxcopy Sub") + '\0' +
              " Sub2 /s /e /i /y\r\necho next>next.txt",
     .after = {{"Sub/a.txt", "a"}, {"link", "-> Sub"}, {"next.txt", "next\r\n"}},
     .out = "0 File(s) copied\r\n0 File(s) copied\r\n",
     .err = "Cannot perform a cyclic copy\r\nCannot perform a cyclic copy\r\n"
            "The line holds a NUL character and is not run.\r\n",
     .level = 1},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Batches, BatchTable, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Feeds typed answers to pause and to rmdir /s without /q. The empty answer goes to the first
// pause, "n" keeps ask\no and "Y" removes ask\yes. The last pause finds no answer left and must
// still print its prompt and return.
TEST(BatchInterpreter, AsksTheUserWherePauseAndPromptsWait) {
    TempFolder temp;
    temp.write("ask/yes/file.txt", "y");
    temp.write("ask/no/file.txt", "n");
    // Used up from the front, one for each question, so the order has to match the commands in the
    // batch. Had pause not taken the first one, "n" would reach the second rmdir and ask\yes would
    // remain.
    std::deque<std::string> answers{"", "n", "Y"};
    std::vector<std::string> asked;
    std::ostringstream out, err;
    Console console{&out, &err, [&]() -> std::optional<std::string> {
                        // An empty queue plays the part of a user who isn't there, which Console
                        // expresses as nullopt, as distinct from an empty line.
                        if (answers.empty())
                            return std::nullopt;
                        std::string answer = answers.front();
                        answers.pop_front();
                        return answer;
                    }};
    BatchInterpreter interpreter(console);
    interpreter.runText("pause\r\nrmdir ask\\no /s\r\nrmdir ask\\yes /s\r\npause");
    // Answers are not echoed to out, so each prompt is followed directly by its line end. The
    // folder is named as the batch spelled it, with the backslash.
    EXPECT_EQ(out.str(), "Press any key to continue . . . \r\n"
                         "ask\\no, Are you sure (Y/N)? \r\n"
                         "ask\\yes, Are you sure (Y/N)? \r\n"
                         "Press any key to continue . . . \r\n");
    EXPECT_TRUE(fs::exists(temp.path() / "ask/no/file.txt"));
    EXPECT_FALSE(fs::exists(temp.path() / "ask/yes"));
    EXPECT_EQ(err.str(), "");
}

// One echo covers each kind of percent sign. The variable is found although its case differs,
// "%%x%%" becomes "%x%" without a second expansion, an unset name leaves "[]", and the lone
// percent after 100 is dropped. %0 and %1 come from the argument list, whose first entry is the
// batch's own name.
TEST(BatchInterpreter, ExpandsEnvironmentVariablesAndBatchArguments) {
    TempFolder temp;
    ScopedEnvironment value("WINCMD_TEST_VALUE", "expanded");
    std::ostringstream out, err;
    BatchInterpreter interpreter(Console{&out, &err, nullptr});
    interpreter.runText("echo %wincmd_test_value% %%x%% [%NOT_SET_ANYWHERE%] %0 %1 100%\r\n", {"go.bat", "first"});
    EXPECT_EQ(out.str(), "expanded %x% [] go.bat first 100\r\n");
}

// Follows the connectors through a batch. "&" runs both sides, and the blank before it stays in
// the echoed text, hence "a ". The failed cd skips the command after "&&" and lets the one after
// "||" run, so just "c" appears.
TEST(BatchInterpreter, JoinsCommandsOnOneLineByTheirConnectors) {
    TempFolder temp;
    std::ostringstream out, err;
    BatchInterpreter interpreter(Console{&out, &err, nullptr});
    const int level = interpreter.runText("echo a & echo b\r\ncd nothere 2>nul && echo not shown || echo c\r\n"
                                          "echo d | echo e\r\nexit /b 3\r\necho never");
    // Neither d nor e is printed: a line with a pipe is refused as a whole and the batch goes on
    // to the next. "never" is missing because exit /b ends the batch.
    EXPECT_EQ(out.str(), "a \r\nb\r\nc\r\n");
    // The message of the failed cd went to nul, which leaves the one about pipes.
    EXPECT_EQ(err.str(), "Pipes are not supported by this interpreter.\r\n");
    // The number given to exit /b replaces whatever level the earlier failures left.
    EXPECT_EQ(level, 3);
}

} // namespace
