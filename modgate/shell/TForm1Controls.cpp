// The main window's controls, in painting order from the background up.
#include "shell/TForm1.h"

#include "core/GamePaths.h"
#include "shell/ModDetails.h"
#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "shell/SkinPictures.h"
#include "shell/WindowLook.h"
#include "toolkit/ClickListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

namespace {

// The web address the launcher shows under the folder edit.
const char* const webAddress = "www.morvane-mod.net";

// The same colour is kept in two forms: this string goes into style sheets, and the QColor below
// goes into a palette. A new shade has to be set in both, or Label_info will differ from the edit,
// the list and the boxes.
const char* const moneyGreen = "rgb(192, 220, 192)";
const QColor moneyGreenColour(192, 220, 192);
const QColor silver(192, 192, 192);

// A text's colour through its palette: a style sheet of its own would cost
// each label a style of its own and a parse at start.
void textColours(QWidget* widget, const QColor& text) {
    // A copy of the widget's own palette is changed and set back, so the other colour roles keep
    // their values. QLabel draws plain text in WindowText, the one role replaced here.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

} // namespace

// Creates the window's controls as children of the window, so Qt deletes them with it. A sibling
// created later lies above an earlier one, which makes the order of creation part of the layout.
// It must run before bindEvents, which connects the pointers set here.
void TForm1::buildControls() {
    // A hover picture is drawn when the pointer first enters its hit area (showLit).
    auto picture = [this](const char* name, int left, int top, int width, int height) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(left, top, width, height);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A child hidden explicitly stays hidden when its parent is shown, so no lit picture
        // appears with the window.
        label->hide();
        return label;
    };
    // A hit area gets neither text nor picture here, so what lies beneath stays visible. With no
    // caption to read out, the accessible name is what tells a screen reader which button this is.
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
    // The other controls are children of the window, not of this label, so their coordinates count
    // from the window's corner. They match the drawing because the background starts at 0, 0.
    Image_bg->setGeometry(0, 0, 500, 248);
    Image_bg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    builtInPanel_ = skin::mainPanel();
    Image_bg->setPixmap(builtInPanel_);
    Image_bg->setAccessibleName("Launcher background");

    // The pictures come before their hit areas so that the area lies on top and receives the
    // mouse. An area may be larger than its picture: Img_run spans x 433 to 475, while Label4
    // spans 408 to 499 and lights it from further out.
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
    // Starts empty, as folderCheck writes the status here. The style sheet set there then takes
    // the place of this white.
    Label6 = text("Label6", QString(), 256, 27, 140, 9, Qt::white, 9);
    Label7 = hitArea("Label7", 152, 24, 97, 17, "Check folder");
    Label8 = text("Label8", "Last used mod:", 160, 50, 97, 9, silver, 9);
    Label_last = text("Label_last", QString(), 272, 50, 129, 11, silver, 11);
    // A SkinLabel rather than a plain text label, because its pressed and released signals start
    // and stop a drag of the window.
    Label_info = new SkinLabel(this);
    Label_info->setObjectName("Label_info");
    Label_info->setGeometry(376, 86, 121, 139);
    Label_info->setFont(pixelFont("Times New Roman", 11));
    textColours(Label_info, moneyGreenColour);
    Label_info->setWordWrap(true);
    Label_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each lamp picture shares its exact rectangle with the hit area created for it below, so a
    // lamp that is moved needs the same change in both lines.
    Img_green = picture("Img_green", 159, 72, 36, 36);
    Img_yellow = picture("Img_yellow", 159, 115, 36, 36);
    Img_red = picture("Img_red", 159, 158, 36, 36);
    Label_green = hitArea("Label_green", 159, 72, 36, 36, "Player configuration");
    Label_yellow = hitArea("Label_yellow", 159, 115, 36, 36, "Yellow lamp");
    Label_red = hitArea("Label_red", 159, 158, 36, 36, "Shaders");

    // Ends in a semicolon so that a control can append declarations of its own, as Edit_exe does
    // with its padding.
    const QString fieldStyle = QString("background: black; color: ") + moneyGreen + "; border: none;";
    List_mod = new QListView(this);
    List_mod->setObjectName("List_mod");
    List_mod->setAccessibleName("Mods");
    List_mod->setGeometry(15, 64, 130, 129);
    List_mod->setFrameShape(QFrame::NoFrame);
    List_mod->setStyleSheet("QListView { " + fieldStyle + " }");
    List_mod->setToolTip("Double Click to launch");
    // Lets the view measure one row and use that size for the rest, which holds only while the
    // rows are equally high.
    List_mod->setUniformItemSizes(true);
    // Keeps a double click from opening an editor in the row, since that gesture belongs to
    // List_modDblClick.
    List_mod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view is not told by the launcher's list itself when that list changes. Code that changes
    // it calls reload() afterwards, as folderCheck does after clearing.
    modListModel_ = new ModListModel(launcher_.modList(), this);
    // Works out the text when it is asked for, so it follows the folder edit and the list as they
    // are then. The list's own tooltip is passed in as well.
    modListModel_->toolTip = [this](std::size_t row) {
        return modDetails(List_mod->toolTip(), gameFolder(), launcher_.modList(), row);
    };
    List_mod->setModel(modListModel_);

    // The default folder is set before bindEvents connects textChanged, so it starts no folder
    // check.
    Edit_exe = new QLineEdit(QString::fromLatin1(modgate::defaultGameFolder), this);
    Edit_exe->setObjectName("Edit_exe");
    Edit_exe->setAccessibleName("Homeworld2 folder");
    Edit_exe->setGeometry(5, 0, 390, 15);
    Edit_exe->setFrame(false);
    Edit_exe->setStyleSheet("QLineEdit { " + fieldStyle + " padding: 0px; }");
    // Tab passes this field by; it takes the focus from a click or from setFocus, as in
    // ButtonNoneClick.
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
        // Set before the toggled signals are bound, so giving a box its default runs no handler.
        // Later changes by the program do run it.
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

    // QLineEdit has no signal for a click, so the event filter installed here lets eventFilter see
    // the mouse press and call the click handler.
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
    // This filter is for the loss of focus, which eventFilter turns into Edit_exeExit.
    Edit_exe->installEventFilter(this);

    // The timers are only set up here. TimerPozice runs from startDrag to stopDrag, and
    // folderCheck starts Initializator; both repeat until stopped, while MinimiseCheck fires once
    // for each start.
    TimerPozice = new QTimer(this);
    TimerPozice->setObjectName("TimerPozice");
    TimerPozice->setInterval(10);
    Initializator = new QTimer(this);
    Initializator->setObjectName("Initializator");
    Initializator->setInterval(100);
    MinimiseCheck = new QTimer(this);
    MinimiseCheck->setObjectName("MinimiseCheck");
    MinimiseCheck->setSingleShot(true);
    MinimiseCheck->setInterval(500);

    // Hands the current flag back to its own setter as the last step, when the controls and timers
    // exist.
    setTrayAvailable(trayAvailable_);
}
