#pragma once

#include "core/FoundGames.h"
#include "core/GameLaunch.h"
#include "core/GameRunner.h"
#include "core/Launcher.h"
#include "core/TypedFolder.h"

#include "shell/SkinPictures.h"
#include "toolkit/ClickListBox.h"

#include "platform/Reporter.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QSystemTrayIcon;
class QTimer;
class GameChooserDialog;
class ModListModel;
class SkinLabel;
class TForm2;
class TForm3;
namespace toolkit {
class EventBindings;
}

// The launcher's main window: a borderless skinned panel whose drawn buttons
// are transparent hit areas, with the mod list, the launch switches and the
// game folder.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // reporter: where failures are shown; the window's own message box when null.
    explicit TForm1(modgate::BatchRunner runner, platform::Reporter* reporter = nullptr);
    ~TForm1() override;

    modgate::Launcher& launcher() { return launcher_; }
    // The side panels, built when first needed: most starts never open them.
    TForm2* form2();
    TForm3* form3();
    // The game folder as checks and batches use it: the edit's text made absolute.
    std::string gameFolder() const;
    // The edit's text as typed, as settings.ini keeps it.
    std::string typedFolder() const;

    // Test hooks: where the pointer is on the screen, and whether a system tray exists.
    void setPointerSource(std::function<QPoint()> source) { pointer_ = std::move(source); }
    void setTrayAvailable(bool available);
    // Test hook: whether the window is still to be seen after a minimise.
    void setOnScreenSource(std::function<bool()> source) { onScreen_ = std::move(source); }
    bool minimisedToTray() const { return minimised_; }

    // Where the game is looked for on this host; nothing is looked for
    // until one is given (the program gives the user's home).
    using GameSearch = modgate::FoundGames::Search;
    void setGameSearch(GameSearch search) { found_.setSearch(std::move(search)); }
    // Test hook: the folder dialog of the "..." button, given the folder it starts in.
    void setFolderDialog(std::function<QString(const QString&)> dialog) { folderDialog_ = std::move(dialog); }
    // After start-up: when the folder names no game, the games found are
    // offered in the chooser; at a first start with one game found, that
    // game is taken at once and its mods listed.
    void offerFoundGames();
    // The same, the search run in the background: the window is there at
    // once and the finds are offered when they come.
    void offerFoundGamesInBackground();
    bool searchingForGames() const { return searching_; }
    QListWidget* gameChooser();

    // Handlers, named after their controls and events, bound in TForm1Events.cpp.
    // Start-up and closing (TForm1.cpp).
    void FormCreate();
    void Label1Click();
    void InitializatorTimer();

    // The game folder, its check and the games found (TForm1Folder.cpp).
    void Edit_exeChange();
    void Edit_exeExit();
    void Label7Click();
    // One click in the chooser: the folder and its prefix are taken.
    void GameChooserClick(int row);
    void ButtonNoneClick();
    // The background search has ended with these finds.
    void GameSearchDone(std::vector<modgate::FoundGame> games);
    void ButtonBrowseClick();

    // The mod list, the launch switches and the launch (TForm1Launch.cpp).
    void Box_overClick();
    void Box_nomoviesClick();
    void Box_hardwarecursorClick();
    void Edit_XClick();
    void Edit_YClick();
    void Edit_XChange();
    void Edit_YChange();
    void Label4Click();
    void Label5Click();
    void List_modClick();
    void List_modDblClick();
    void Box_paramClick();

    // The lit pictures of the skin's buttons (TForm1Hover.cpp).
    void Label1MouseEnter();
    void Label1MouseLeave();
    void Label2MouseEnter();
    void Label2MouseLeave();
    void Label4MouseEnter();
    void Label4MouseLeave();
    void Label5MouseEnter();
    void Label5MouseLeave();
    void Label7MouseEnter();
    void Label7MouseLeave();
    void Label_greenMouseEnter();
    void Label_greenMouseLeave();
    void Label_yellowMouseEnter();
    void Label_yellowMouseLeave();
    void Label_redMouseEnter();
    void Label_redMouseLeave();

    // The tray and minimising (TForm1Tray.cpp); the launch minimises too.
    void minimiseToTray();
    void Label2Click();
    void TrayIcon1Restore();
    // A little after a minimise without a tray: when the window is still on
    // the screen (no window manager to take it away), it is restored at once.
    void MinimiseCheckTimer();

    // Dragging, with the side panels following (TForm1Drag.cpp).
    void placeSidePanels();
    void Label_greenClick();
    void Label_redClick();
    void Image_bgMouseDown();
    void Image_bgMouseUp();
    void Label_infoMouseDown();
    void Label_infoMouseUp();
    void TimerPoziceTimer();

    // Controls, in painting order from the background up.
    SkinLabel* Image_bg;
    QLabel* Img_folder;
    QLabel* Img_X;
    QLabel* Img_minimize;
    QLabel* Img_run;
    QLabel* Img_refresh;
    SkinLabel* Label1;
    SkinLabel* Label2;
    QLabel* Label3;
    SkinLabel* Label4;
    SkinLabel* Label5;
    QLabel* Label6;
    SkinLabel* Label7;
    QLabel* Label8;
    QLabel* Label_last;
    SkinLabel* Label_info;
    QLabel* Img_green;
    QLabel* Img_yellow;
    QLabel* Img_red;
    SkinLabel* Label_green;
    SkinLabel* Label_yellow;
    SkinLabel* Label_red;
    QListView* List_mod;
    QLineEdit* Edit_exe;
    QCheckBox* Box_over;
    QCheckBox* Box_nomovies;
    QCheckBox* Box_hardwarecursor;
    toolkit::ClickListBox* Box_param;
    QLineEdit* Edit_X;
    QLineEdit* Edit_Y;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    SkinLabel* ButtonBrowse;
    GameChooserDialog* ChooserDialog = nullptr;   // built by gameChooser()
    QListWidget* GameChooser = nullptr;           // its list
    QTimer* TimerPozice;
    QTimer* Initializator;
    QTimer* MinimiseCheck;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // TForm1Controls.cpp
    void buildControls();
    // TForm1Events.cpp
    void bindEvents();

    // A single-line edit keeps the first line of a pasted text; true when it
    // cut the text, whose change has then run already.
    static bool keepFirstLine(QLineEdit* edit);
    modgate::TypedFolder folderEdit() const;
    void folderCheck(bool storeFolder);
    // Why the folder edit's text cannot be used (a character with no
    // Windows-1252 form), or nothing.
    std::optional<QString> unusableFolderReason() const;
    void refuseUnusableFolder() const;
    // The folder edit's text, when usable, is the folder applied now.
    void noteAppliedFolder();
    void refuseUnusableMod() const;
    void showChooser();
    // A folder was chosen on this host: its prefix becomes the launcher's.
    void choosePrefix(const std::optional<std::filesystem::path>& prefix, const std::string& folder);
    // The typed folder, when it is there, takes the prefix it lies in.
    void takeTypedFolderPrefix();
    void showRunner();
    void afterLaunch();
    void storeBox(modgate::SettingsRecord::Line line, const QCheckBox* box);
    void takeBox(modgate::SettingsRecord::Line line, QCheckBox* box);
    modgate::LaunchOptions launchOptions() const;
    std::optional<std::string> selectedMod() const;
    void startDrag();
    void stopDrag();
    void centre();
    void showLit(QLabel* picture, skin::Lit which);

    std::unique_ptr<platform::Reporter> ownReporter_;
    platform::Reporter* reporter_;
    toolkit::EventBindings* bindings_;
    // The handlers of events the event filter sees.
    std::function<void()> editXClick_;
    std::function<void()> editYClick_;
    std::function<void()> editExeExit_;
    modgate::Launcher launcher_;
    ModListModel* modListModel_ = nullptr;
    QPixmap builtInPanel_;   // the skin as drawn, under every lit picture
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    // What the profile reader has found while the player configuration panel
    // did not exist yet: it shows these marks when it is built.
    std::vector<std::optional<bool>> profileMarks_;

    modgate::FoundGames found_;
    modgate::GameRunner gameRunner_;
    std::function<QString(const QString&)> folderDialog_;
    bool firstStart_ = false;   // no settings.ini at start-up, or no folder in it
    // The folder last applied (at start, checked, left, chosen): kept when
    // a character typed since has no Windows-1252 form.
    std::string appliedFolder_;
    bool searching_ = false;

    std::function<QPoint()> pointer_;
    std::function<bool()> onScreen_;
    QPoint dragPointer_;
    QPoint dragWindow_;
    bool trayAvailable_ = false;
    bool minimised_ = false;
    bool form2WasVisible_ = false;
    bool form3WasVisible_ = false;
    bool centredOnScreen_ = false;   // the placement rule the first restore sets
};
