#include "shell/TForm1.h"

#include "core/GameLaunch.h"
#include "core/GamePaths.h"
#include "core/WinePrefixFile.h"
#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "shell/SkinPictures.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "shell/WindowLook.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/MessageBoxReporter.h"
#include "toolkit/QtText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include "platform/HostPath.h"

#include <algorithm>
#include <fstream>

namespace {

using modgate::SettingsRecord;

// The web address the launcher shows under the folder edit.
const char* const webAddress = "www.morvane-mod.net";

const char* const moneyGreen = "rgb(192, 220, 192)";
const QColor moneyGreenColour(192, 220, 192);
const QColor silver(192, 192, 192);

// A text's colour through its palette: a style sheet of its own would cost
// each label a style of its own and a parse at start.
void textColours(QWidget* widget, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

const char* const launcherTitle = "HW2 Morvane mod Manager   1.0";

} // namespace

TForm1::TForm1(modgate::BatchRunner runner, platform::Reporter* reporter)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window | Qt::WindowMinimizeButtonHint),
      ownReporter_(reporter ? nullptr : std::make_unique<toolkit::MessageBoxReporter>(this, launcherTitle)),
      reporter_(reporter ? reporter : ownReporter_.get()), launcher_(std::move(runner)),
      pointer_([] { return QCursor::pos(); }),
      onScreen_([this] { return windowHandle() && windowHandle()->isExposed(); }), trayAvailable_(QSystemTrayIcon::isSystemTrayAvailable()) {
    setObjectName("Form1");
    setWindowTitle(launcherTitle);
    setFixedSize(500, 248);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(192, 220, 192));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(pixelFont("Lucida Console", 11));

    buildControls();
    centre();
    FormCreate();

    // A panel with a theme picture of its own is built now, so a picture that
    // cannot be read is reported as the launcher starts.
    if (platform::fileExists(TForm2::themeFile))
        form2();
    if (platform::fileExists(TForm3::themeFile))
        form3();
}

TForm1::~TForm1() = default;

TForm2* TForm1::form2() {
    if (!Form2) {
        Form2 = std::make_unique<TForm2>(launcher_.profile(), [this] { return gameFolder(); }, *reporter_);
        Form2->setMarks(profileMarks_);
        placeSidePanels();
    }
    return Form2.get();
}

TForm3* TForm1::form3() {
    if (!Form3) {
        Form3 = std::make_unique<TForm3>(launcher_.runner(), [this] { return gameFolder(); }, *reporter_);
        placeSidePanels();
    }
    return Form3.get();
}

void TForm1::buildControls() {
    // A hover picture is drawn when the pointer first enters its hit area (showLit).
    auto picture = [this](const char* name, int left, int top, int width, int height) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(left, top, width, height);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->hide();
        return label;
    };
    auto hitArea = [this](const char* name, int left, int top, int width, int height, const char* accessible) {
        auto* label = new SkinLabel(this);
        label->setObjectName(name);
        label->setGeometry(left, top, width, height);
        label->setAccessibleName(accessible);
        return label;
    };
    auto text = [this](const char* name, const QString& caption, int left, int top, int width, int height,
                       const QColor& colour, int pixels) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setGeometry(left, top, width, height);
        label->setFont(pixelFont("Lucida Console", pixels));
        textColours(label, colour);
        return label;
    };

    Image_bg = new SkinLabel(this);
    Image_bg->setObjectName("Image_bg");
    Image_bg->setGeometry(0, 0, 500, 248);
    Image_bg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    builtInPanel_ = skin::mainPanel();
    Image_bg->setPixmap(builtInPanel_);
    Image_bg->setAccessibleName("Launcher background");

    Img_folder = picture("Img_folder", 155, 26, 87, 15);
    Img_X = picture("Img_X", 480, 3, 16, 15);
    Img_minimize = picture("Img_minimize", 418, 3, 51, 15);
    Img_run = picture("Img_run", 433, 32, 43, 19);
    Img_refresh = picture("Img_refresh", 42, 217, 77, 18);
    Label1 = hitArea("Label1", 480, 3, 17, 16, "Close");
    Label2 = hitArea("Label2", 410, 3, 63, 16, "Minimize");
    Label3 = text("Label3", webAddress, 204, 64, 165, 9, silver, 9);
    Label4 = hitArea("Label4", 408, 23, 92, 34, "Run");
    Label4->setToolTip("Last used mod");
    Label5 = hitArea("Label5", 8, 208, 145, 33, "Refresh");
    Label5->setToolTip("Reload modlist");
    Label6 = text("Label6", QString(), 256, 27, 140, 9, Qt::white, 9);
    Label7 = hitArea("Label7", 152, 24, 97, 17, "Check folder");
    Label8 = text("Label8", "Last used mod:", 160, 50, 97, 9, silver, 9);
    Label_last = text("Label_last", QString(), 272, 50, 129, 11, silver, 11);
    Label_info = new SkinLabel(this);
    Label_info->setObjectName("Label_info");
    Label_info->setGeometry(376, 86, 121, 139);
    Label_info->setFont(pixelFont("Times New Roman", 11));
    textColours(Label_info, moneyGreenColour);
    Label_info->setWordWrap(true);
    Label_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Img_green = picture("Img_green", 159, 72, 36, 36);
    Img_yellow = picture("Img_yellow", 159, 115, 36, 36);
    Img_red = picture("Img_red", 159, 158, 36, 36);
    Label_green = hitArea("Label_green", 159, 72, 36, 36, "Player configuration");
    Label_yellow = hitArea("Label_yellow", 159, 115, 36, 36, "Yellow lamp");
    Label_red = hitArea("Label_red", 159, 158, 36, 36, "Shaders");

    const QString fieldStyle = QString("background: black; color: ") + moneyGreen + "; border: none;";
    List_mod = new QListView(this);
    List_mod->setObjectName("List_mod");
    List_mod->setAccessibleName("Mods");
    List_mod->setGeometry(15, 64, 130, 129);
    List_mod->setFrameShape(QFrame::NoFrame);
    List_mod->setStyleSheet("QListView { " + fieldStyle + " }");
    List_mod->setToolTip("Double Click to launch");
    List_mod->setUniformItemSizes(true);
    List_mod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modListModel_ = new ModListModel(launcher_.modList(), this);
    List_mod->setModel(modListModel_);

    Edit_exe = new QLineEdit(QString::fromLatin1(modgate::defaultGameFolder), this);
    Edit_exe->setObjectName("Edit_exe");
    Edit_exe->setAccessibleName("Homeworld2 folder");
    Edit_exe->setGeometry(5, 0, 390, 15);
    Edit_exe->setFrame(false);
    Edit_exe->setStyleSheet("QLineEdit { " + fieldStyle + " padding: 0px; }");
    Edit_exe->setFocusPolicy(Qt::ClickFocus);
    Edit_exe->setToolTip("Type your Homeworld2 folder  c:\\games\\Homeworld2\\");

    // A drawn button like the others: a text label that reports its clicks.
    ButtonBrowse = new SkinLabel(this);
    ButtonBrowse->setObjectName("ButtonBrowse");
    ButtonBrowse->setText(QString::fromUtf8("\u2026"));
    ButtonBrowse->setAlignment(Qt::AlignCenter);
    ButtonBrowse->setToolTip("Choose the Homeworld2 folder");
    ButtonBrowse->setAccessibleName("Choose the Homeworld2 folder");
    ButtonBrowse->setGeometry(396, 0, 14, 15);
    ButtonBrowse->setFont(pixelFont("Lucida Console", 11));
    // A style sheet, not a palette: its tooltip takes the same colours.
    ButtonBrowse->setStyleSheet(QString("background: black; color: ") + moneyGreen + ";");

    auto box = [&](const char* name, const char* caption, int top, const char* hint, bool checked) {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(name);
        check->setGeometry(15, top, 130, 10);
        check->setToolTip(hint);
        check->setChecked(checked);
        check->setStyleSheet(QString("QCheckBox { color: ") + moneyGreen +
                             "; spacing: 3px; } QCheckBox::indicator { width: 8px; height: 8px; }");
        return check;
    };
    Box_over = box("Box_over", "-overridebigfile", 25,
                   "Enables the data folder on the disk to be loaded over any data in the .big files. ", false);
    Box_nomovies = box("Box_nomovies", "-noMovies", 35, "Skips ALL movies, including story-related ones. ", true);
    Box_hardwarecursor = box("Box_hardwarecursor", "-hardwareCursor", 45, "Enable hardware cursor. ", true);

    Box_param = new toolkit::ClickListBox("Box_param", "Extra parameters", this);
    Box_param->setGeometry(208, 80, 159, 113);
    Box_param->setFrameShape(QFrame::NoFrame);
    Box_param->setStyleSheet(checkListStyle);

    auto resolution = [&](const char* name, int left, const char* accessible) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setGeometry(left, 227, 49, 10);
        edit->setFrame(false);
        edit->setFont(pixelFont("Lucida Console", 11));
        edit->setStyleSheet("QLineEdit { background: black; color: white; border: none; padding: 0px; }");
        edit->installEventFilter(this);
        return edit;
    };
    Edit_X = resolution("Edit_X", 225, "Width");
    Edit_Y = resolution("Edit_Y", 318, "Height");
    Edit_exe->installEventFilter(this);

    TimerPozice = new QTimer(this);
    TimerPozice->setObjectName("TimerPozice");
    TimerPozice->setInterval(10);
    Initializator = new QTimer(this);
    Initializator->setObjectName("Initializator");
    Initializator->setInterval(100);
    minimiseCheck_ = new QTimer(this);
    minimiseCheck_->setSingleShot(true);
    minimiseCheck_->setInterval(500);

    setTrayAvailable(trayAvailable_);

    connect(Edit_exe, &QLineEdit::textChanged, this, &TForm1::Edit_exeChange);
    connect(ButtonBrowse, &SkinLabel::clicked, this, &TForm1::ButtonBrowseClick);
    connect(Edit_X, &QLineEdit::textChanged, this, &TForm1::Edit_XChange);
    connect(Edit_Y, &QLineEdit::textChanged, this, &TForm1::Edit_YChange);
    // A box changed by the program runs the same handler as a click.
    connect(Box_over, &QCheckBox::toggled, this, &TForm1::Box_overClick);
    connect(Box_nomovies, &QCheckBox::toggled, this, &TForm1::Box_nomoviesClick);
    connect(Box_hardwarecursor, &QCheckBox::toggled, this, &TForm1::Box_hardwarecursorClick);
    connect(Label1, &SkinLabel::clicked, this, &TForm1::Label1Click);
    connect(Label2, &SkinLabel::clicked, this, &TForm1::Label2Click);
    connect(Label4, &SkinLabel::clicked, this, &TForm1::Label4Click);
    connect(Label5, &SkinLabel::clicked, this, &TForm1::Label5Click);
    connect(Label7, &SkinLabel::clicked, this, &TForm1::Label7Click);
    connect(Label_green, &SkinLabel::clicked, this, &TForm1::Label_greenClick);
    connect(Label_red, &SkinLabel::clicked, this, &TForm1::Label_redClick);
    // Both lists click as Windows list boxes do: a keyboard move is a click,
    // the right and middle buttons choose nothing.
    auto* modClicks = toolkit::ListBoxClicks::attach(List_mod);
    connect(modClicks, &toolkit::ListBoxClicks::clicked, this, &TForm1::List_modClick);
    connect(modClicks, &toolkit::ListBoxClicks::doubleClicked, this, &TForm1::List_modDblClick);
    connect(Box_param, &toolkit::ClickListBox::listClicked, this, &TForm1::Box_paramClick);
    connect(Image_bg, &SkinLabel::pressed, this, &TForm1::Image_bgMouseDown);
    connect(Image_bg, &SkinLabel::released, this, &TForm1::Image_bgMouseUp);
    connect(Label_info, &SkinLabel::pressed, this, &TForm1::Label_infoMouseDown);
    connect(Label_info, &SkinLabel::released, this, &TForm1::Label_infoMouseUp);
    connect(TimerPozice, &QTimer::timeout, this, &TForm1::TimerPoziceTimer);
    connect(Initializator, &QTimer::timeout, this, &TForm1::InitializatorTimer);
    connect(minimiseCheck_, &QTimer::timeout, this, &TForm1::MinimiseCheckTimer);
    connect(Label1, &SkinLabel::entered, this, &TForm1::Label1MouseEnter);
    connect(Label1, &SkinLabel::left, this, &TForm1::Label1MouseLeave);
    connect(Label2, &SkinLabel::entered, this, &TForm1::Label2MouseEnter);
    connect(Label2, &SkinLabel::left, this, &TForm1::Label2MouseLeave);
    connect(Label4, &SkinLabel::entered, this, &TForm1::Label4MouseEnter);
    connect(Label4, &SkinLabel::left, this, &TForm1::Label4MouseLeave);
    connect(Label5, &SkinLabel::entered, this, &TForm1::Label5MouseEnter);
    connect(Label5, &SkinLabel::left, this, &TForm1::Label5MouseLeave);
    connect(Label7, &SkinLabel::entered, this, &TForm1::Label7MouseEnter);
    connect(Label7, &SkinLabel::left, this, &TForm1::Label7MouseLeave);
    connect(Label_green, &SkinLabel::entered, this, &TForm1::Label_greenMouseEnter);
    connect(Label_green, &SkinLabel::left, this, &TForm1::Label_greenMouseLeave);
    connect(Label_yellow, &SkinLabel::entered, this, &TForm1::Label_yellowMouseEnter);
    connect(Label_yellow, &SkinLabel::left, this, &TForm1::Label_yellowMouseLeave);
    connect(Label_red, &SkinLabel::entered, this, &TForm1::Label_redMouseEnter);
    connect(Label_red, &SkinLabel::left, this, &TForm1::Label_redMouseLeave);
}

std::string TForm1::typedFolder() const { return toolkit::toBatchCore(Edit_exe->text()); }

std::string TForm1::gameFolder() const {
    const std::string typed = typedFolder();
    // Checks and batches see one absolute folder; a working folder that no
    // batch can name leaves the text as typed, and each batch refuses it.
    try {
        return modgate::absoluteGameFolder(typed);
    } catch (const platform::Error&) {
        return typed;
    }
}

std::optional<QString> TForm1::unusableFolderReason() const {
    const QString text = Edit_exe->text();
    for (const QChar c : text) {
        const QString one(c);
        if (c.isSurrogate() || toolkit::toQt(toolkit::toBatchCore(one)) != one) {
            const QString character = c.isHighSurrogate() ? text.mid(text.indexOf(c), 2) : one;
            const QString kept = toolkit::toQt(launcher_.settings().line(SettingsRecord::GameFolder));
            return "The game folder " + text + " cannot be used: \"" + character +
                   "\" has no Windows-1252 form, which the game and its batch files need. " +
                   (kept.isEmpty() ? QString("No folder is kept.") : "The folder kept is " + kept + ".");
        }
    }
    return std::nullopt;
}

void TForm1::centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// Start-up: parameter lists, skin, settings, profile, mod list, switch boxes.
void TForm1::FormCreate() {
    platform::runEvent(*reporter_, [&] {
        auto& parameters = launcher_.parameters();
        parameters.load();
        Box_param->clear();
        for (const std::string& entry : parameters.entries()) {
            auto* item = new QListWidgetItem(toolkit::toQt(entry), Box_param);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setSizeHint(QSize(0, 11));
        }
    });

    const QPixmap theme = skin::themePicture("theme/root.jpg", *reporter_);
    if (!theme.isNull())
        Image_bg->setPixmap(theme);

    // The prefix chosen with the game folder makes its drive letters.
    platform::runEvent(*reporter_, [&] {
        if (const auto prefix = modgate::WinePrefixFile::load())
            modgate::WinePrefixFile::apply(*prefix);
    });
    firstStart_ = !platform::fileExists(SettingsRecord::fileName);
    platform::runEvent(*reporter_, [&] {
        auto& settings = launcher_.settings();
        if (settings.loadIfExists()) {
            // setText runs the change handlers only when the text differs.
            Edit_exe->setText(toolkit::toQt(settings.line(SettingsRecord::GameFolder)));
            Edit_X->setText(toolkit::toQt(settings.line(SettingsRecord::Width)));
            Edit_Y->setText(toolkit::toQt(settings.line(SettingsRecord::Height)));
            Label_last->setText(toolkit::toQt(settings.line(SettingsRecord::LastUsedMod)));
        }
    });
    platform::runEvent(*reporter_, [&] { launcher_.profile().loadIfExists(gameFolder()); });
    Initializator->start();
    platform::runEvent(*reporter_, [&] {
        launcher_.modList().loadIfExists(gameFolder());
        modListModel_->reload();
    });
    takeBox(SettingsRecord::OverrideBigFile, Box_over);
    takeBox(SettingsRecord::NoMovies, Box_nomovies);
    takeBox(SettingsRecord::HardwareCursor, Box_hardwarecursor);
}

void TForm1::takeBox(SettingsRecord::Line line, QCheckBox* box) {
    if (const auto state = launcher_.settings().box(line))
        box->setChecked(*state);
}

void TForm1::storeBox(SettingsRecord::Line line, const QCheckBox* box) {
    launcher_.settings().setBox(line, box->isChecked());
}

// The status first, then the list emptied in core and view together, then
// the profile: whatever fails on the way, the label, the list and its view agree.
void TForm1::folderCheck(bool storeFolder) {
    const std::string folder = gameFolder();
    const auto unusable = unusableFolderReason();
    platform::runEvent(*reporter_, [&] {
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
        // A folder that cannot be kept is never stored: the one before stays.
        if (storeFolder && !unusable)
            launcher_.storeFolder(typedFolder());
    });
    launcher_.modList().clear();
    modListModel_->reload();
    platform::runEvent(*reporter_, [&] {
        if (launcher_.loadProfile(folder))
            Initializator->start();
    });
}

// A single-line edit keeps the first line of a pasted text; true when it cut
// the text, whose change has then run already.
static bool keepFirstLine(QLineEdit* edit) {
    const QString text = edit->text();
    qsizetype cut = 0;
    while (cut < text.size() && text[cut] != QLatin1Char('\n') && text[cut] != QLatin1Char('\r'))
        ++cut;
    if (cut == text.size())
        return false;
    edit->setText(text.left(cut));
    return true;
}

void TForm1::Edit_exeChange() {
    if (!keepFirstLine(Edit_exe))
        folderCheck(true);
}

void TForm1::Edit_exeExit() {
    platform::runEvent(*reporter_, [&] {
        launcher_.saveSettings();
        refuseUnusableFolder();
    });
}

void TForm1::Label7Click() {
    folderCheck(false);
    platform::runEvent(*reporter_, [&] { refuseUnusableFolder(); });
    if (!modgate::gameProgramExists(gameFolder()))
        showChooser();
    else if (GameChooser)
        GameChooser->hide();
}

void TForm1::offerFoundGames() {
    if (modgate::gameProgramExists(gameFolder()) || !gameSearch_)
        return;
    if (!found_)
        found_ = gameSearch_();
    // A first start takes the one game there is; a folder the player has set is
    // never replaced, only offered an alternative.
    if (firstStart_ && found_->size() == 1) {
        const modgate::FoundGame& game = found_->front();
        GameChooserClick(0);
        platform::runEvent(*reporter_, [&] {
            std::ofstream log(platform::hostPath(modgate::launcherLogFile), std::ios::binary | std::ios::app);
            log << "Homeworld2 found at " << game.folder << " (Wine prefix " << game.prefix.string()
                << "): it is the game folder now.\r\n";
        });
        return;
    }
    showChooser();
}

// The games found on this host, offered under the folder edit; built when
// there is something to offer.
QListWidget* TForm1::gameChooser() {
    if (!GameChooser) {
        GameChooser = new QListWidget(this);
        GameChooser->setObjectName("GameChooser");
        GameChooser->setAccessibleName("Homeworld2 folders found");
        GameChooser->setToolTip("Homeworld2 found here: one click takes the folder");
        GameChooser->setGeometry(5, 15, 390, 48);
        GameChooser->setStyleSheet(
            "QListWidget { background: black; color: white; border: 1px solid rgb(192, 220, 192); }");
        GameChooser->hide();
        // The Tab key reaches it right after the folder edit, as it lies.
        QWidget::setTabOrder(Edit_exe, GameChooser);
        connect(GameChooser, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { GameChooserClick(GameChooser->row(item)); });
    }
    return GameChooser;
}

void TForm1::showChooser() {
    if (!gameSearch_)
        return;
    if (!found_)
        found_ = gameSearch_();
    gameChooser()->clear();
    for (const modgate::FoundGame& game : *found_) {
        auto* item = new QListWidgetItem(toolkit::toQt(game.folder), GameChooser);
        item->setToolTip("Wine prefix " + QString::fromStdString(game.prefix.string()));
    }
    GameChooser->setVisible(!found_->empty());
    GameChooser->raise();
}

void TForm1::applyPrefix(const std::filesystem::path& prefix) {
    if (prefix.empty())
        return;
    modgate::WinePrefixFile::apply(prefix);
    modgate::WinePrefixFile::save(prefix);
}

void TForm1::GameChooserClick(int row) {
    if (!found_ || row < 0 || static_cast<std::size_t>(row) >= found_->size())
        return;
    const modgate::FoundGame game = (*found_)[static_cast<std::size_t>(row)];
    if (GameChooser)
        GameChooser->hide();
    platform::runEvent(*reporter_, [&] { applyPrefix(game.prefix); });
    // The change of the folder edit checks it and keeps it in line 0.
    Edit_exe->setText(toolkit::toQt(game.folder));
    folderCheck(true);
    Label5Click();
}

void TForm1::ButtonBrowseClick() {
    // The dialog opens in the prefix's drive C:, where Wine installs games.
    std::error_code ec;
    std::filesystem::path drive = std::filesystem::canonical(platform::hostPath("C:\\"), ec);
    if (ec)
        drive = platform::winePrefix() / "drive_c";
    const QString start = QString::fromStdString(std::filesystem::is_directory(drive, ec) ? drive.string() : std::string());
    const QString chosen = folderDialog_ ? folderDialog_(start)
                                         : QFileDialog::getExistingDirectory(this, "Homeworld2 folder", start);
    if (chosen.isEmpty())
        return;
    const std::filesystem::path host = std::filesystem::absolute(chosen.toStdString(), ec);
    const auto text = platform::windowsPath(host.lexically_normal());
    // A name with no Windows-1252 form is refused in the folder check like a typed one.
    QString folder = text ? toolkit::toQt(*text) : QString::fromStdString(host.string());
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += folder.size() >= 2 && folder[1] == ':' ? '\\' : '/';
    Edit_exe->setText(folder);
    Edit_exeExit();
}

void TForm1::refuseUnusableFolder() const {
    if (const auto reason = unusableFolderReason())
        throw platform::HostTextError(reason->toStdString());
}

void TForm1::Box_overClick() { storeBox(SettingsRecord::OverrideBigFile, Box_over); }
void TForm1::Box_nomoviesClick() { storeBox(SettingsRecord::NoMovies, Box_nomovies); }
void TForm1::Box_hardwarecursorClick() { storeBox(SettingsRecord::HardwareCursor, Box_hardwarecursor); }

void TForm1::Edit_XClick() { Edit_X->clear(); }
void TForm1::Edit_YClick() { Edit_Y->clear(); }
void TForm1::Edit_XChange() {
    if (!keepFirstLine(Edit_X))
        launcher_.settings().setLine(SettingsRecord::Width, toolkit::fromQt(Edit_X->text()));
}
void TForm1::Edit_YChange() {
    if (!keepFirstLine(Edit_Y))
        launcher_.settings().setLine(SettingsRecord::Height, toolkit::fromQt(Edit_Y->text()));
}

void TForm1::Label1Click() {
    // A settings file that cannot be written is reported and the launcher
    // stays open, so nothing chosen is lost; a close by the system still ends it.
    if (platform::runEvent(*reporter_, [&] { launcher_.saveSettings(); }))
        close();
}

// However the main window closes - by its close button or by the system - the
// program ends; only the close button has saved the settings.
void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (Form2)
        Form2->close();
    if (Form3)
        Form3->close();
    if (TrayIcon1)
        TrayIcon1->hide();
    QCoreApplication::quit();
}

modgate::LaunchOptions TForm1::launchOptions() const {
    modgate::LaunchOptions options;
    options.overrideBigFile = Box_over->isChecked();
    options.noMovies = Box_nomovies->isChecked();
    options.hardwareCursor = Box_hardwarecursor->isChecked();
    options.width = toolkit::toBatchCore(Edit_X->text());
    options.height = toolkit::toBatchCore(Edit_Y->text());
    for (int i = 0; i < Box_param->count(); ++i)
        if (Box_param->item(i)->checkState() == Qt::Checked)
            options.tickedParameters.push_back(toolkit::fromQt(Box_param->item(i)->text()));
    return options;
}

std::optional<std::string> TForm1::selectedMod() const {
    const QModelIndex current = List_mod->currentIndex();
    if (!current.isValid() || !List_mod->selectionModel()->isSelected(current))
        return std::nullopt;
    return launcher_.modList().entries().at(static_cast<std::size_t>(current.row()));
}

void TForm1::refuseUnusableMod() const {
    const QModelIndex current = List_mod->currentIndex();
    if (!current.isValid() || !List_mod->selectionModel()->isSelected(current))
        return;
    if (const auto name = launcher_.modList().unusableName(static_cast<std::size_t>(current.row())))
        throw platform::HostTextError("Cannot launch the mod " + *name +
                                      ": its name holds a character that has no Windows-1252 form, so the game "
                                      "cannot open it. Rename the archive.");
}

void TForm1::Label4Click() {
    bool launched = false;
    platform::runEvent(*reporter_, [&] {
        if (!Box_over->isChecked())
            refuseUnusableMod();
        const std::string mod = modgate::runButtonMod(selectedMod(), toolkit::fromQt(Label_last->text()));
        launched = modgate::launchByRunButton(launcher_.runner(), gameFolder(), mod, launchOptions());
    });
    if (launched)
        minimiseToTray();
}

void TForm1::Label5Click() {
    platform::runEvent(*reporter_, [&] { launcher_.refreshModList(gameFolder()); });
    modListModel_->reload();
}

void TForm1::List_modClick() {
    platform::runEvent(*reporter_, [&] {
        // A name the game cannot be given is not remembered for the Run button.
        const QModelIndex current = List_mod->currentIndex();
        if (const auto mod = selectedMod(); mod && !launcher_.modList().unusableName(static_cast<std::size_t>(current.row())))
            launcher_.rememberMod(*mod);
    });
}

void TForm1::List_modDblClick() {
    bool launched = false;
    platform::runEvent(*reporter_, [&] {
        const auto mod = selectedMod();
        if (!mod)
            return;
        refuseUnusableMod();
        modgate::launchByDoubleClick(launcher_.runner(), gameFolder(), *mod, launchOptions());
        launched = true;
    });
    if (launched)
        minimiseToTray();
}

void TForm1::Box_paramClick() {
    const int row = Box_param->currentRow();
    if (row < 0)
        return;
    Label_info->setText(toolkit::toQt(launcher_.parameters().description(static_cast<std::size_t>(row))));
}

void TForm1::InitializatorTimer() {
    Initializator->stop();
    const auto states = launcher_.profile().read(gameFolder());
    if (Form2) {
        Form2->setMarks(states);
        return;
    }
    // A state sets a mark, no state leaves the one before, as on the panel.
    profileMarks_.resize(std::max(profileMarks_.size(), states.size()));
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i])
            profileMarks_[i] = states[i];
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A click is the left button; the right one opens the paste menu.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Edit_X)
            Edit_XClick();
        else if (watched == Edit_Y)
            Edit_YClick();
    } else if (event->type() == QEvent::FocusOut && watched == Edit_exe) {
        // Only a move of the focus to another control of the window counts as
        // leaving the edit, not the window losing activation or a pop-up.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Edit_exeExit();
    }
    return QWidget::eventFilter(watched, event);
}

// The lit pictures are drawn over the built-in panel, whichever skin is shown.
void TForm1::showLit(QLabel* picture, skin::Lit which) {
    if (picture->pixmap().isNull())
        picture->setPixmap(skin::litPicture(which, builtInPanel_));
    picture->show();
}

void TForm1::Label1MouseEnter() { showLit(Img_X, skin::Lit::CloseButton); }
void TForm1::Label1MouseLeave() { Img_X->hide(); }
void TForm1::Label2MouseEnter() { showLit(Img_minimize, skin::Lit::MinimizeButton); }
void TForm1::Label2MouseLeave() { Img_minimize->hide(); }
void TForm1::Label4MouseEnter() { showLit(Img_run, skin::Lit::RunButton); }
void TForm1::Label4MouseLeave() { Img_run->hide(); }
void TForm1::Label5MouseEnter() { showLit(Img_refresh, skin::Lit::RefreshButton); }
void TForm1::Label5MouseLeave() { Img_refresh->hide(); }
void TForm1::Label7MouseEnter() { showLit(Img_folder, skin::Lit::FolderButton); }
void TForm1::Label7MouseLeave() { Img_folder->hide(); }
void TForm1::Label_greenMouseEnter() { showLit(Img_green, skin::Lit::GreenLamp); }
void TForm1::Label_greenMouseLeave() { Img_green->hide(); }
void TForm1::Label_yellowMouseEnter() { showLit(Img_yellow, skin::Lit::YellowLamp); }
void TForm1::Label_yellowMouseLeave() { Img_yellow->hide(); }
void TForm1::Label_redMouseEnter() { showLit(Img_red, skin::Lit::RedLamp); }
void TForm1::Label_redMouseLeave() { Img_red->hide(); }
