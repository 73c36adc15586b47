/*
 * Turns the map maker's document into a level script and a level file, and brings level files back
 * in as the document. Button, list and menu events arrive through the bindings made in the
 * constructor and run inside runEvent or recordStep, whose result tells the handler whether to go
 * on to its callback. Generation fills the level memo, and export writes that memo, so generation
 * has to complete first. Opening goes through applyLevel either directly or after a worker thread
 * has read the file; the worker only fills a shared Reading, and the session is changed on the
 * window's thread alone.
 */
#include "window/CommandPanel.h"

#include "document/DerivedValues.h"
#include "document/Export.h"
#include "document/LevelScriptWriter.h"
#include "document/ObjectSetLibrary.h"
#include "levelfile/LevelReader.h"
#include "levelfile/LevelSource.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"
#include "window/BottomPages.h"
#include "window/ControlMirror.h"
#include "window/NameListModel.h"

#include "archive/ArchivePath.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <atomic>
#include <filesystem>

namespace mapwright {

using namespace toolkit;

CommandPanel::CommandPanel(MapSession& state, BottomPages& pages, QWidget* parent)
    : QWidget(parent), state_(state), pages_(pages), bindings_(new EventBindings(this)) {
    Panel3 = this;
    setObjectName("Panel3");
    setAccessibleName("Commands");
    setGeometry(798, 0, 466, 180);

    CheckBoxHeaderScript = new QCheckBox("HeaderScript", this);
    CheckBoxHeaderScript->setObjectName("CheckBoxHeaderScript");
    CheckBoxHeaderScript->setGeometry(8, 6, 120, 17);
    // Ticked until a level is opened, when applyLevel sets it to what that level has.
    CheckBoxHeaderScript->setChecked(true);

    ButtonGenerate = new QPushButton("Generate Level", this);
    ButtonGenerate->setObjectName("ButtonGenerate");
    ButtonGenerate->setGeometry(8, 28, 110, 25);
    Export_Level = new QPushButton("Export_Level", this);
    Export_Level->setObjectName("Export_Level");
    Export_Level->setGeometry(122, 28, 110, 25);
    bindings_->bind("ButtonGenerateClick", ButtonGenerate, &QPushButton::clicked,
                    [this] { ButtonGenerateClick(); });
    bindings_->bind("Export_LevelClick", Export_Level, &QPushButton::clicked,
                    [this] { Export_LevelClick(); });

    ButtonSaveObjets = new QPushButton("Save objects as", this);
    ButtonSaveObjets->setObjectName("ButtonSaveObjets");
    ButtonSaveObjets->setGeometry(8, 62, 110, 25);
    EditSaveObjects = new QLineEdit("temp_file", this);
    EditSaveObjects->setObjectName("EditSaveObjects");
    EditSaveObjects->setAccessibleName("Object set name");
    EditSaveObjects->setGeometry(122, 64, 110, 21);
    bindings_->bind("ButtonSaveObjetsClick", ButtonSaveObjets, &QPushButton::clicked,
                    [this] { ButtonSaveObjetsClick(); });

    ButtonSaveScript = new QPushButton("Save script", this);
    ButtonSaveScript->setObjectName("ButtonSaveScript");
    ButtonSaveScript->setGeometry(8, 96, 110, 25);
    bindings_->bind("ButtonSaveScriptClick", ButtonSaveScript, &QPushButton::clicked,
                    [this] { ButtonSaveScriptClick(); });

    ButtonOpenLevel = new QPushButton("Open .level", this);
    ButtonOpenLevel->setObjectName("ButtonOpenLevel");
    ButtonOpenLevel->setToolTip("Open a level file as the document, its options and marks (Ctrl+O)");
    ButtonOpenLevel->setGeometry(122, 96, 110, 25);
    bindings_->bind("ButtonOpenLevelClick", ButtonOpenLevel, &QPushButton::clicked,
                    [this] { ButtonOpenLevelClick(); });
    // Both choosers are replaceable callbacks, so the opening path never calls a dialog itself. An
    // empty name from the dialog means it was cancelled and becomes nullopt.
    chooseLevelFile = [this]() -> std::optional<std::string> {
        // Starts in the game's level folder when it is there.
        const std::string folder =
            state_.derived.gameFolderPath + "Data\\leveldata\\multiplayer\\morvanelevels\\";
        const auto host = platform::hostPath(folder);
        const QString chosen =
            QFileDialog::getOpenFileName(window(), "Open .level", QString::fromStdString(host.string()),
                                         "Levels and archives (*.level *.big);;Levels (*.level);;All files (*)");
        if (chosen.isEmpty())
            return std::nullopt;
        return fromQt(chosen);
    };
    chooseArchiveLevel = [this](const std::string& archive,
                                const std::vector<std::string>& levels) -> std::optional<std::string> {
        QStringList items;
        for (const std::string& level : levels)
            items << toQt(level);
        bool chosen = false;
        // The list is not editable, so the answer is one of the given entries. The flag, not the
        // returned text, tells a cancel, since getItem can hand back an entry even then.
        const QString level = QInputDialog::getItem(window(), "Open .level",
                                                    toQt("Levels in " + archive + ":"), items, 0, false, &chosen);
        if (!chosen)
            return std::nullopt;
        return fromQt(level);
    };

    CheckBoxInvert = new QCheckBox("invert axis picture", this);
    CheckBoxInvert->setObjectName("CheckBoxInvert");
    CheckBoxInvert->setGeometry(8, 130, 160, 17);

    auto* objectSets = new NameListModel(state_.objectSets, this);
    ListBoxSaveObject = new QListView(this);
    ListBoxSaveObject->setObjectName("ListBoxSaveObject");
    ListBoxSaveObject->setAccessibleName("Object sets");
    ListBoxSaveObject->setToolTip("Double click to add objects from file");
    ListBoxSaveObject->setGeometry(240, 6, 218, 166);
    ListBoxSaveObject->setModel(objectSets);
    // Has to follow setModel, which gives the view a new selection model, and to precede the click
    // watcher. The handlers below read the choice from state_.objectSets and not from the view, so
    // the mirror must have run before they do.
    mirrorChoice(ListBoxSaveObject, [this](int row) { state_.objectSets.select(row); });
    ListBoxClicks* setClicks = ListBoxClicks::attach(ListBoxSaveObject);
    bindings_->bind("ListBoxSaveObjectClick", setClicks, &ListBoxClicks::clicked,
                    [this] { ListBoxSaveObjectClick(); });
    bindings_->bind("ListBoxSaveObjectDblClick", setClicks, &ListBoxClicks::doubleClicked,
                    [this] { ListBoxSaveObjectDblClick(); });
    PopupMenuSaveObject = attachPopupMenu(ListBoxSaveObject, "PopupMenuSaveObject", "Object sets menu");
    Refresh = addMenuItem(PopupMenuSaveObject, "Refresh", "Refresh");
    smaz = addMenuItem(PopupMenuSaveObject, "smaz", "delete");
    bindings_->bind("RefreshClick", Refresh, &QAction::triggered, [this] { RefreshClick(); });
    bindings_->bind("smazClick", smaz, &QAction::triggered, [this] { smazClick(); });

    // Hidden helpers: the file list that enters the scripts folder and the
    // memo object sets are read through. Never shown.
    FileListBox1 = new QListView(this);
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->setAccessibleName("Files");
    FileListBox1->setModel(objectSets);
    FileListBox1->hide();
    MemoTemp = new QPlainTextEdit(this);
    MemoTemp->setObjectName("MemoTemp");
    MemoTemp->setAccessibleName("Merge buffer");
    MemoTemp->hide();
}

// The constructor does not call this, so the first listing is up to the panel's owner. Saving,
// deleting and "Refresh" call it again.
void CommandPanel::listObjectSets() {
    state_.objectSets.show(ObjectSetLibrary::list());
}

void CommandPanel::ButtonGenerateClick() {
    // Export writes whatever the level memo holds, so it is switched off before that text can
    // become a partial one.
    Export_Level->setEnabled(false);
    const bool done = state_.runEvent([this] {
        // The writer may change the custom script through this copy. The text from before is kept
        // so that the memo is rewritten only when the two differ.
        const std::string editorBefore = memoText(pages_.MemoScript);
        std::string editor = editorBefore;
        LevelScriptWriter writer(state_.options, state_.derived, state_.document);
        // Shows what was written, also when a script file fails to load, before
        // the failure is reported.
        const auto show = [&] {
            if (editor != editorBefore)
                setMemoText(pages_.MemoScript, editor);
            // Only what changed: the script of a large document is one long
            // text, mostly as the last generation left it.
            updateMemoText(pages_.MemoLevel, writer.script());
        };
        try {
            writer.generate(CheckBoxHeaderScript->isChecked(), state_.scripts.items(), editor);
        } catch (...) {
            // The error goes on to runEvent after the memos are filled, so done stays false and
            // export stays off.
            show();
            throw;
        }
        show();
        // Runs inside the event, so a platform failure in the callback also counts as a generation
        // that did not complete.
        if (levelGenerated)
            levelGenerated(writer);
    });
    // A generation cut short leaves export off until one completes.
    if (done)
        Export_Level->setEnabled(true);
}

void CommandPanel::Export_LevelClick() {
    // Writes the memo's text as it stands and generates nothing. The callback is outside the event
    // and runs only when the export succeeded.
    if (state_.runEvent([this] { exportLevel(state_.derived, memoText(pages_.MemoLevel)); }) && levelExported)
        levelExported();
}

// Object sets

void CommandPanel::ButtonSaveObjetsClick() {
    // Saving leaves the document alone, so this is a plain event and not a step of the undo
    // history.
    const bool saved = state_.runEvent([this] {
        const std::string name = fileNameFromQt(EditSaveObjects->text());
        const auto spanning = ObjectSetLibrary::save(name, state_.document);
        if (!spanning.empty()) {
            std::string rows;
            // Rows count from 0 inside and from 1 in the log: indexes 0 and 4 are logged as "1,
            // 5".
            for (const std::size_t row : spanning)
                rows += (rows.empty() ? "" : ", ") + std::to_string(row + 1);
            state_.log.add(name + ".obx: rows " + rows +
                           " are written over several lines, since a string in them spans lines");
        }
        listObjectSets();
    });
    if (saved && documentSaved)
        documentSaved();
}

void CommandPanel::ListBoxSaveObjectClick() {
    // Puts the chosen set's name in the edit, so the next "Save objects as" goes to that same name
    // unless it is changed first.
    if (state_.objectSets.hasSelection())
        EditSaveObjects->setText(toQt(ObjectSetLibrary::setNameOf(state_.objectSets.selectedText())));
}

void CommandPanel::ListBoxSaveObjectDblClick() {
    if (!state_.objectSets.hasSelection())
        return;
    // Adding a set changes the document, so it is recorded under a name that the undo history can
    // show.
    state_.recordStep("merge object set", [this] {
        // The rows come straight from the file; the memo shows what was read.
        if (const auto text = ObjectSetLibrary::merge(state_.objectSets.selectedText(), state_.document))
            setMemoText(MemoTemp, *text);
    });
}

void CommandPanel::RefreshClick() {
    listObjectSets();
}

void CommandPanel::smazClick() {
    if (!state_.objectSets.hasSelection())
        return;
    state_.runEvent([this] {
        // The folder is listed again only when remove reports that it did something. This runs as
        // a plain event, so deleting a set adds no undo step.
        if (ObjectSetLibrary::remove(state_.objectSets.selectedText()))
            listObjectSets();
    });
}

// Script library

void CommandPanel::ButtonSaveScriptClick() {
    // The script chosen on the "Scripts" tab, whether or not that tab is made.
    if (!state_.scripts.hasSelection())
        return;
    state_.runEvent([this] { state_.scripts.saveSelected(memoText(pages_.MemoScript)); });
}

// Opening a level

// What the worker thread reads, and what the window hears of it.
struct CommandPanel::Reading {
    LevelSource source;
    // Once done is true, exactly one of level and failure is set.
    std::optional<OpenedLevel> level;
    std::exception_ptr failure;
    // Written by the worker after level or failure, and read by the window's thread through
    // reading().
    std::atomic<bool> done = false;
    // Set and read on the window's thread only, so it needs no atomic. The worker does not look at
    // it and reads on to the end.
    bool cancelled = false;
};

CommandPanel::~CommandPanel() {
    // The worker uses this panel to post its result, and destroying a joinable std::thread ends
    // the program, so the join has to come first.
    if (reader_.joinable())
        reader_.join();
}

// A cancelled level still counts as being read until its worker finishes, since only done ends it.
bool CommandPanel::reading() const { return reading_ && !reading_->done; }

void CommandPanel::ButtonOpenLevelClick() {
    // While the "Opening" box exists a second open is ignored, so there is one progress_ at a
    // time.
    if (!chooseLevelFile || progress_)
        return;
    const auto path = chooseLevelFile();
    if (!path)
        return;
    LevelSource source{*path, {}, {}};
    // An archive: one of the levels it holds.
    if (archive::ArchivePath::hasExtension(*path, ".big")) {
        // An archive without levels throws and is reported, which makes chosen false. A cancelled
        // choice is no failure: chosen is true but entry stays empty, and the test below covers
        // both. Archives skip the size test and are read directly, whatever their size.
        const bool chosen = state_.runEvent([&] {
            const std::vector<std::string> levels = LevelSource::levelEntries(*path);
            if (levels.empty())
                throw platform::Error(*path + " holds no .level file");
            if (const auto entry = chooseArchiveLevel ? chooseArchiveLevel(*path, levels) : std::nullopt)
                source.entry = *entry;
        });
        if (!chosen || source.entry.empty())
            return;
    } else {
        std::error_code failed;
        // The error code overload does not throw. When the size can't be told, the level takes the
        // direct path, where reading runs inside recordStep. With the default limit of 4 * 1024 *
        // 1024, a file of exactly 4194304 bytes already goes to the worker.
        const auto size = std::filesystem::file_size(platform::hostPath(*path), failed);
        if (!failed && size >= readInBackgroundFrom) {
            readInBackground(source);
            return;
        }
    }
    // The callback waits until recordStep has returned, so a listener that marks a save point does
    // so after the step is closed.
    if (state_.recordStep("open level", [&] { openLevel(source); }) && documentSaved)
        documentSaved();
}

// A missing header script is no error: the reader is then given nullopt.
std::optional<std::string> CommandPanel::headerScript() const {
    if (platform::fileExists(LevelScriptWriter::kHeaderScript))
        return platform::readFile(LevelScriptWriter::kHeaderScript);
    return std::nullopt;
}

void CommandPanel::openLevel(const LevelSource& source) {
    // The level is read completely before applyLevel starts, so a failed read leaves the session
    // as it was. Errors pass to the caller, which is why the button's handler wraps this in
    // recordStep.
    applyLevel(source, LevelReader::read(source.shown(), source.readText(), headerScript(), {},
                                         state_.derived.gameFolderPath));
}

void CommandPanel::readInBackground(const LevelSource& source) {
    // The header script is read here, before the thread starts, so that a failure is reported by
    // runEvent and no box or worker is begun.
    std::optional<std::string> header;
    if (!state_.runEvent([&] { header = headerScript(); }))
        return;
    // A cancelled level may still be read to its end; the next waits for it.
    if (reader_.joinable())
        reader_.join();
    // Shared by the worker, the cancel handler and the queued call, so it lives until the last of
    // them lets go. Each read has its own, so a late result of a cancelled level can't be taken
    // for the next one's.
    auto reading = std::make_shared<Reading>();
    reading->source = source;
    reading_ = reading;
    state_.log.add("Opening " + reading->source.shown());
    // Minimum and maximum are both 0, which makes Qt show a busy bar without a percentage. A
    // minimum duration of 0 lets the box appear without the usual delay.
    progress_ = new QProgressDialog(toQt("Opening " + reading->source.shown()), "Cancel", 0, 0, window());
    progress_->setObjectName("ProgressOpening");
    progress_->setAccessibleName("Opening");
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    connect(progress_, &QProgressDialog::canceled, this, [this, reading] {
        reading->cancelled = true;
        state_.log.add("Opening " + reading->source.shown() + " cancelled: nothing changed");
        // The handler runs inside a signal of the box itself, so the box is deleted later from the
        // event loop. Clearing progress_ at once allows another level to be opened.
        progress_->deleteLater();
        progress_ = nullptr;
    });
    progress_->show();
    // The worker gets its own copies of the header script and game folder, so it reads nothing
    // from the session while the window goes on using it.
    reader_ = std::thread([this, reading, header = std::move(header), gameFolder = state_.derived.gameFolderPath] {
        try {
            const LevelSource& from = reading->source;
            reading->level = LevelReader::read(from.shown(), from.readText(), header, {}, gameFolder);
        } catch (...) {
            // An exception leaving a thread's function would end the program. It is carried over
            // to levelRead, which throws it again on the window's thread.
            reading->failure = std::current_exception();
        }
        reading->done = true;
        // Runs on the window's thread; the panel waits for this thread before it goes.
        QMetaObject::invokeMethod(this, [this, reading] { levelRead(reading); }, Qt::QueuedConnection);
    });
}

void CommandPanel::levelRead(const std::shared_ptr<Reading>& reading) {
    // A cancel can arrive after the worker has posted its result but before this call runs, so the
    // flag is tested here and the level is dropped.
    if (reading->cancelled)
        return;
    if (progress_) {
        // Disconnected first, so that closing the box can't run the cancel handler for a level
        // that has been read.
        QObject::disconnect(progress_, nullptr, this, nullptr);
        progress_->deleteLater();
        progress_ = nullptr;
    }
    const bool opened = state_.recordStep("open level", [&] {
        // Thrown again inside the step, so a failure of the worker is reported the same way as one
        // of a direct read.
        if (reading->failure)
            std::rethrow_exception(reading->failure);
        applyLevel(reading->source, *reading->level);
    });
    if (opened && documentSaved)
        documentSaved();
}

// Does first what can fail without touching the document: a trial run on copies, then keeping the
// custom script. Only after both does it replace the live options and document, so an error in
// either leaves them unchanged.
void CommandPanel::applyLevel(const LevelSource& source, const OpenedLevel& level) {
    const std::string path = source.shown();
    // The level's size must derive before anything is replaced.
    OptionStore options = state_.options;
    // The trial needs a document to write to, but only the options matter for the size. This
    // document and the derived values are dropped at the end.
    LevelDocument unused;
    LevelReader::apply(level, options, unused);
    DerivedValues derived;
    derived.deriveLevelSize(options);

    std::string script;
    // Stays empty when the level has no such code; the log line and levelOpened below rely on
    // that.
    if (!level.customScript.empty())
        script = LevelReader::keepCustomScript(LevelReader::levelName(path), level.customScript);
    LevelReader::apply(level, state_.options, state_.document);
    state_.levelSource = source;
    // New objects are named past the level's own, so no name is given twice.
    if (const std::int32_t highest = LevelReader::highestObjectId(level); highest > state_.idCounter.value()) {
        // The counter is only ever raised here. With the counter at 40, a level whose highest ID
        // is 57 sets it to 57, while one whose highest is 12 leaves it at 40.
        state_.idCounter.set(highest);
        state_.idCounter.refreshIdText();
        state_.log.add("Object IDs go on from " + std::to_string(highest));
    }
    CheckBoxHeaderScript->setChecked(level.headerScript);
    state_.log.add("Opened " + path + ": " + std::to_string(level.rows.size()) + " rows, " +
                   std::to_string(level.objects.size()) + " objects placed");
    if (!script.empty())
        state_.log.add("Code no row holds is kept in the custom script " + script +
                       ", ticked on the Scripts tab");
    for (const auto& note : level.notes)
        state_.log.add(note);
    // Comes last, so the listener finds the session, the ID counter and the header tick already
    // set for the new level.
    if (levelOpened)
        levelOpened(level, script);
}

} // namespace mapwright
