// The game folder: the folder edit and its check, the games found on the
// host and the folder picker.
#include "shell/TForm1.h"

#include "core/GamePaths.h"
#include "core/GamePrefix.h"
#include "core/LauncherLog.h"
#include "shell/GameChooserDialog.h"
#include "shell/ModListModel.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "platform/HostPath.h"

// Turns the text of the folder edit into a checked game folder, a Wine prefix to run it in and a
// loaded profile. A change of the text runs the folder check, while leaving the edit also records
// the folder as applied, picks its prefix and saves the settings. Games found on the host and the
// folder dialog feed the same edit, choosing the prefix before they set the text. A slow search
// runs in a thread of its own and hands its result back to the window's thread. The folder is read
// from the edit anew each time, so the order of setting the text and calling these methods
// matters.
modgate::TypedFolder TForm1::folderEdit() const { return modgate::TypedFolder(Edit_exe->text().toStdU16String()); }

std::string TForm1::typedFolder() const { return folderEdit().bytes(); }

std::string TForm1::gameFolder() const { return folderEdit().absolute(); }

// An empty result means the folder can be used. The last applied folder goes into the judgement,
// so the answer can depend on more than the current text.
std::optional<QString> TForm1::unusableFolderReason() const {
    const auto reason = folderEdit().unusableReason(appliedFolder_);
    if (!reason)
        return std::nullopt;
    return QString::fromStdU16String(*reason);
}

// Reports by throwing, so callers run it inside runEvent and put it last, after the work that must
// happen in any case.
void TForm1::refuseUnusableFolder() const {
    if (const auto reason = unusableFolderReason())
        throw platform::HostTextError(reason->toStdString());
}

// The status first, then the list emptied in core and view together, then
// the profile: whatever fails on the way, the label, the list and its view agree.
void TForm1::folderCheck(bool storeFolder) {
    // Both values are taken once, before any step runs, so the label and the profile refer to the
    // same folder.
    const std::string folder = gameFolder();
    const auto unusable = unusableFolderReason();
    platform::runEvent(*reporter_, [&] {
        // An unusable folder fails at once, without a look at the disk, and its own reason then
        // goes into the tooltip instead of the "Not found" text.
        const bool found = !unusable && modgate::Launcher::folderStatus(folder) == modgate::FolderStatus::Success;
        Label6->setText(found ? modgate::folderSuccessText : modgate::folderFailureText);
        Label6->setStyleSheet(found ? "color: lime;" : "color: red;");
        // The label has room for its two words only; the reason is its tooltip.
        const QString why = unusable ? *unusable
                            : found  ? QString()
                                     : "Not found: " + toolkit::toQt(modgate::gameProgramPath(folder)) +
                                          " (the game folder must hold bin\\release\\Homeworld2.exe).";
        Label6->setToolTip(why);
        Label6->setAccessibleDescription(why);
        if (storeFolder)
            launcher_.storeFolder(folderEdit(), appliedFolder_);
    });
    // Outside the event above, so the mods of the former folder are dropped whether or not the new
    // one is found.
    launcher_.modList().clear();
    modListModel_->reload();
    platform::runEvent(*reporter_, [&] {
        if (launcher_.loadProfile(folder))
            Initializator->start();
    });
}

// Runs for every change of the text, so typing a path checks, stores and empties the mod list at
// each keystroke. The applied folder and the prefix wait until the edit is left.
void TForm1::Edit_exeChange() {
    if (!keepFirstLine(Edit_exe))
        folderCheck(true);
}

// An unusable text leaves the former value in place, so appliedFolder_ holds the last usable
// folder.
void TForm1::noteAppliedFolder() {
    if (folderEdit().usable())
        appliedFolder_ = typedFolder();
}

void TForm1::Edit_exeExit() {
    noteAppliedFolder();
    takeTypedFolderPrefix();
    platform::runEvent(*reporter_, [&] {
        // Saved before the refusal, which throws for an unusable folder and would otherwise skip
        // the saving.
        launcher_.saveSettings();
        refuseUnusableFolder();
    });
}

// Does the work of leaving the edit and then checks without storing the folder. If no game program
// is there, it offers the games found; otherwise it closes an open chooser.
void TForm1::Label7Click() {
    noteAppliedFolder();
    takeTypedFolderPrefix();
    folderCheck(false);
    platform::runEvent(*reporter_, [&] { refuseUnusableFolder(); });
    if (!modgate::gameProgramExists(gameFolder()))
        showChooser();
    else if (ChooserDialog)
        ChooserDialog->hide();
}

void TForm1::offerFoundGames() {
    switch (found_.atStart(gameFolder(), firstStart_)) {
    case modgate::FoundGames::StartChoice::None:
        break;
    case modgate::FoundGames::StartChoice::TakeFirst: {
        // Copied, not referenced, so the note below doesn't depend on what GameChooserClick does
        // to the found games.
        const modgate::FoundGame game = found_.games().front();
        GameChooserClick(0);
        platform::runEvent(*reporter_, [&] { modgate::LauncherLog::append(modgate::FoundGames::takenNote(game)); });
        break;
    }
    case modgate::FoundGames::StartChoice::Offer:
        showChooser();
        break;
    }
    // A first start with no game where the folder points says what to do.
    if (firstStart_ && !modgate::gameProgramExists(gameFolder())) {
        // The check writes a fresh tooltip, and the advice is then added to that reason. Without
        // it the advice would follow whatever text was there before.
        folderCheck(false);
        Label6->setToolTip(Label6->toolTip() +
                           QString::fromUtf8(" Type your Homeworld2 folder in the field above, pick it with \u2026,"
                                             " or take one of the folders found."));
    }
}

// The games found on this host, offered in a window beside the launcher;
// built when there is something to offer.
QListWidget* TForm1::gameChooser() {
    // Built and bound on the first call; later calls return the same list, so the handlers aren't
    // connected twice.
    if (!ChooserDialog) {
        ChooserDialog = new GameChooserDialog(this);
        GameChooser = ChooserDialog->GameChooser;
        const auto click =
            bindings_->handlerFor("GameChooserClick", GameChooser, [this](int row) { GameChooserClick(row); });
        connect(GameChooser, &QListWidget::itemClicked, this,
                [this, click](QListWidgetItem* item) { click(GameChooser->row(item)); });
        bindings_->bind("ButtonNoneClick", ChooserDialog->ButtonNone, &QPushButton::clicked,
                        [this] { ButtonNoneClick(); });
    }
    return GameChooser;
}

void TForm1::showChooser() {
    // While the background search runs, the chooser stays closed; GameSearchDone clears the flag
    // before it makes the offer.
    if (!found_.canSearch() || searching_)
        return;
    const std::vector<modgate::FoundGame>& games = found_.games();
    gameChooser();
    // The rows are set even when there are no games, so a dialog built earlier doesn't keep old
    // ones.
    ChooserDialog->setGames(games);
    if (games.empty()) {
        ChooserDialog->hide();
        return;
    }
    ChooserDialog->placeBeside(this);
    ChooserDialog->show();
    ChooserDialog->raise();
}

void TForm1::ButtonNoneClick() {
    ChooserDialog->hide();
    Edit_exe->setFocus();
}

void TForm1::offerFoundGamesInBackground() {
    // With no search possible, a search already done or the game in place, there is nothing to
    // wait for and the offer is made directly.
    if (!found_.canSearch() || found_.searched() || modgate::gameProgramExists(gameFolder()))
        return offerFoundGames();
    searching_ = true;
    Label6->setToolTip("Looking for Homeworld2 in the Wine, Lutris, Bottles, Heroic, PlayOnLinux and Steam folders...");
    // The window may be closed before the search ends. The pointer then becomes null, and it is
    // tested in the application's thread, where the window lives.
    QPointer<TForm1> self(this);
    QThread* thread = QThread::create([self, search = found_.search()] {
        std::vector<modgate::FoundGame> games = search();
        // Using qApp as the context queues the call to the application's thread, since widgets
        // must not be touched from the search thread.
        QMetaObject::invokeMethod(qApp, [self, games = std::move(games)]() mutable {
            if (self)
                self->GameSearchDone(std::move(games));
        });
    });
    // The thread has no parent, so closing the window doesn't destroy it while it runs; it deletes
    // itself once finished.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void TForm1::GameSearchDone(std::vector<modgate::FoundGame> games) {
    // Must come before offerFoundGames, because showChooser returns at once while this flag is
    // set.
    searching_ = false;
    Label6->setToolTip({});
    found_.setFound(std::move(games));
    offerFoundGames();
}

void TForm1::choosePrefix(const std::optional<std::filesystem::path>& prefix, const std::string& folder) {
    platform::runEvent(*reporter_, [&] {
        gameRunner_.choose(prefix);
        modgate::LauncherLog::append("Game folder " + folder + ": " + gameRunner_.description());
    });
    showRunner();
}

void TForm1::takeTypedFolderPrefix() {
    // An unusable text or a path that isn't a directory leaves the current prefix alone, so a
    // half-typed folder doesn't switch it.
    if (unusableFolderReason())
        return;
    std::error_code ec;
    const std::filesystem::path host = platform::hostPath(gameFolder());
    if (!std::filesystem::is_directory(host, ec))
        return;
    // A folder inside a prefix is compared by canonical path, so a symbolic link to the prefix in
    // use isn't taken for another one. A folder outside any prefix keeps the runner if its source
    // is the default or the environment; otherwise the earlier choice is dropped.
    const auto prefix = modgate::GamePrefix::of(host);
    // A folder typed through the drives of the prefix in use keeps it.
    const bool kept = prefix ? std::filesystem::weakly_canonical(*prefix, ec) ==
                                   std::filesystem::weakly_canonical(gameRunner_.prefix(), ec)
                             : gameRunner_.source() == modgate::GameRunner::Source::Default ||
                                   gameRunner_.source() == modgate::GameRunner::Source::Environment;
    if (!kept)
        choosePrefix(prefix, typedFolder());
}

void TForm1::showRunner() {
    const QString text = "Type your Homeworld2 folder  c:\\games\\Homeworld2\\\n" +
                         QString::fromStdString(gameRunner_.description());
    Edit_exe->setToolTip(text);
}

void TForm1::GameChooserClick(int row) {
    // A row without a game ends the call before anything is changed.
    const auto game = found_.onRow(row);
    if (!game)
        return;
    if (ChooserDialog)
        ChooserDialog->hide();
    // The prefix first, as its drives name the folder; the change of the
    // folder edit then checks it and keeps it in line 0.
    choosePrefix(game->prefix.empty() ? std::nullopt : std::optional<std::filesystem::path>(game->prefix),
                 game->folder);
    Edit_exe->setText(toolkit::toQt(game->folder));
    noteAppliedFolder();
    // setText emits no textChanged when the text is already the same, so the check is called here
    // as well. It also runs after the folder has been noted as applied.
    folderCheck(true);
    Label5Click();
}

void TForm1::ButtonBrowseClick() {
    // The dialog opens in the prefix's drive C:, where Wine installs games.
    std::error_code ec;
    // canonical follows the drive's link and fails if the path doesn't exist; the prefix's drive_c
    // folder is used then.
    std::filesystem::path drive = std::filesystem::canonical(platform::hostPath("C:\\"), ec);
    if (ec)
        drive = platform::winePrefix() / "drive_c";
    const QString start = QString::fromStdString(std::filesystem::is_directory(drive, ec) ? drive.string() : std::string());
    const QString chosen = folderDialog_ ? folderDialog_(start)
                                         : QFileDialog::getExistingDirectory(this, "Homeworld2 folder", start);
    // A cancelled dialog gives an empty string, and the folder and prefix stay as they were.
    if (chosen.isEmpty())
        return;
    const std::filesystem::path host = std::filesystem::absolute(chosen.toStdString(), ec).lexically_normal();
    // The folder's own prefix first: its drives name the folder.
    choosePrefix(modgate::GamePrefix::of(host), host.string());
    const auto text = platform::windowsPath(host);
    // A name with no Windows-1252 form is refused in the folder check like a typed one.
    QString folder = text ? toolkit::toQt(*text) : QString::fromStdString(host.string());
    // Adds the separator that suits the form of the path: "C:\Games" gets a backslash,
    // "/mnt/games" a slash. The length is tested first because folder[1] needs two characters.
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += folder.size() >= 2 && folder[1] == ':' ? '\\' : '/';
    // The change of the text runs the folder check and stores the folder. Edit_exeExit then does
    // what leaving the edit does, as the dialog leads to no such loss of focus by itself.
    Edit_exe->setText(folder);
    Edit_exeExit();
}
