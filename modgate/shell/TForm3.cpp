/*
 * Offers two shader sets, switches the game to the chosen one and puts kept shaders back. A mouse
 * release seen by the event filter runs the button's handler, which leads to switchTo; that may
 * ask the player first, then runs the switch and shows the outcome in Label1. refreshChoices looks
 * at the folders again after each switch or restore, so the enabled buttons follow what is on
 * disk. The switch and the restore run inside platform::runEvent, which keeps a failure from
 * leaving the handler.
 */
#include "shell/TForm3.h"

#include "shell/SkinPictures.h"
#include "shell/WindowLook.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include "core/GamePaths.h"
#include "core/LauncherLog.h"
#include "core/ShaderBackups.h"
#include "core/ShaderQuestion.h"

#include "platform/HostPath.h"
#include "platform/Reporter.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace {

const char* const controlStyle = "color: rgb(192, 220, 192); background: black;";
// A styled indicator loses its native drawing, so the checked state needs its own fill to be
// visible. Seven pixels plus a border on both sides make 9, which a radius of 4 turns into a near
// circle.
const char* const choiceStyle =
    "QRadioButton, QCheckBox { color: rgb(192, 220, 192); background: black; }"
    " QRadioButton::indicator, QCheckBox::indicator { width: 7px; height: 7px; background: black;"
    " border: 1px solid rgb(192, 220, 192); }"
    " QRadioButton::indicator { border-radius: 4px; }"
    " QRadioButton::indicator:checked, QCheckBox::indicator:checked { background: rgb(192, 220, 192); }";

} // namespace

// The runner and the reporter are held by reference and must outlive the panel. The game folder is
// asked for at each use, not kept.
TForm3::TForm3(const modgate::BatchRunner& runner, std::function<std::string()> gameFolder,
               platform::Reporter& reporter)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), runner_(runner), gameFolder_(std::move(gameFolder)),
      reporter_(reporter), bindings_(new toolkit::EventBindings(this)) {
    setObjectName("Form3");
    setFixedSize(242, 248);
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);

    // Created first, so the controls made after it lie above the picture.
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 242, 248);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(skin::redPanel());

    auto place = [this](QWidget* control, const char* name, int left, int top, int width, int height) {
        control->setObjectName(name);
        control->setGeometry(left, top, width, height);
        control->setFont(pixelFont("MS Sans Serif", 11));
        control->setStyleSheet(choiceStyle);
    };
    RadioButtonPerPixel = new QRadioButton("Per Pixel Shader", this);
    place(RadioButtonPerPixel, "RadioButtonPerPixel", 120, 80, 113, 17);
    RadioButtonNormal = new QRadioButton("hw2 normal shader", this);
    place(RadioButtonNormal, "RadioButtonNormal", 120, 96, 113, 17);
    CheckBoxPause = new QCheckBox("pause script", this);
    place(CheckBoxPause, "CheckBoxPause", 120, 112, 97, 17);
    // Only a mouse button released over a choice switches; the keyboard does not.
    perPixelMouseUp_ = bindings_->handlerFor("RadioButtonPerPixelMouseUp", RadioButtonPerPixel,
                                             [this] { RadioButtonPerPixelMouseUp(); });
    normalMouseUp_ =
        bindings_->handlerFor("RadioButtonNormalMouseUp", RadioButtonNormal, [this] { RadioButtonNormalMouseUp(); });
    // The filter goes in only after both handlers are set, since calling an empty std::function
    // would throw.
    RadioButtonPerPixel->installEventFilter(this);
    RadioButtonNormal->installEventFilter(this);

    Label1 = new QLabel(QString::fromLatin1(modgate::shaderWaitingText), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(24, 215, 201, 11);
    Label1->setFont(pixelFont("BankGothic Lt BT", 10));
    Label1->setStyleSheet(controlStyle);

    ButtonRestore = new QPushButton("Restore the shaders from before", this);
    ButtonRestore->setObjectName("ButtonRestore");
    ButtonRestore->setGeometry(24, 136, 201, 17);
    ButtonRestore->setFont(pixelFont("MS Sans Serif", 11));
    ButtonRestore->setStyleSheet("QPushButton { color: rgb(192, 220, 192); background: black;"
                                 " border: 1px solid rgb(192, 220, 192); }"
                                 " QPushButton:disabled { color: gray; border-color: gray; }");
    bindings_->bind("ButtonRestoreClick", ButtonRestore, &QPushButton::clicked, [this] { ButtonRestoreClick(); });

    LabelSets = new QLabel(this);
    LabelSets->setObjectName("LabelSets");
    LabelSets->setGeometry(24, 156, 201, 56);
    LabelSets->setWordWrap(true);
    LabelSets->setFont(pixelFont("MS Sans Serif", 10));
    LabelSets->setStyleSheet(controlStyle);
    // Lets the player select and copy the folder paths in the text.
    LabelSets->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // These two come last because they touch controls made above: FormCreate needs Image1, and
    // refreshChoices needs both choices, ButtonRestore and LabelSets.
    FormCreate();
    refreshChoices();
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshChoices();
}

void TForm3::refreshChoices() {
    // The sets are looked for under the working folder, so the texts name it in full.
    const std::string here = std::filesystem::current_path().string();
    bool any = false;
    for (auto [button, set] : {std::pair{RadioButtonPerPixel, modgate::ShaderSet::PerPixel},
                               std::pair{RadioButtonNormal, modgate::ShaderSet::Normal}}) {
        const bool available = modgate::shaderSetAvailable(set);
        // One set is enough to hide LabelSets. If only one is missing, its disabled button
        // explains that in its own tooltip.
        any = any || available;
        button->setEnabled(available);
        const QString where = QString::fromStdString(here) + '/' + toolkit::toQt(modgate::shaderSetFolder(set)).replace('\\', '/');
        button->setToolTip(available ? QString() : "No shader files in " + where);
    }
    LabelSets->setText(any ? QString()
                           : "No shader sets to offer. They are looked for in " + QString::fromStdString(here) +
                                 "/shaders/perpixel/shaders and " + QString::fromStdString(here) +
                                 "/shaders/hw2normal/shaders.");
    LabelSets->setVisible(!any);
    // Stays empty when the game program is not found or the reading throws; in both cases the
    // restore button is disabled.
    std::vector<std::string> copies;
    platform::runEvent(reporter_, [&] {
        if (modgate::gameProgramExists(gameFolder_()))
            copies = modgate::shaderBackups(gameFolder_()).copies();
    });
    ButtonRestore->setEnabled(!copies.empty());
    // back() is evaluated only for a non-empty list, as an empty vector has no last element.
    ButtonRestore->setToolTip(copies.empty() ? "No shaders were kept before a switch"
                                             : "Puts back " + toolkit::toQt(copies.back()));
}

void TForm3::FormCreate() {
    const QPixmap theme = skin::themePicture(themeFile, reporter_);
    if (!theme.isNull())
        Image1->setPixmap(theme);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast holds because the filter is installed on the two radio buttons only.
        auto* button = static_cast<QWidget*>(watched);
        // The widget that was pressed receives the release even when the pointer has left it. On a
        // button 113 pixels wide, a release at x = 120 is outside and switches nothing, so
        // dragging away cancels the click.
        if (button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            if (watched == RadioButtonPerPixel)
                perPixelMouseUp_();
            else if (watched == RadioButtonNormal)
                normalMouseUp_();
        }
    }
    // The base filter returns false, so the radio button still handles the release itself, after
    // the handler has run.
    return QWidget::eventFilter(watched, event);
}

void TForm3::RadioButtonPerPixelMouseUp() { switchTo(modgate::ShaderSet::PerPixel); }
void TForm3::RadioButtonNormalMouseUp() { switchTo(modgate::ShaderSet::Normal); }

void TForm3::switchTo(modgate::ShaderSet set) {
    // A set's folder can vanish after the last refresh. The buttons are then brought up to date
    // and no switch is tried.
    if (!modgate::shaderSetAvailable(set)) {
        refreshChoices();
        return;
    }
    // Starts as true so that a skipped question counts as consent. A question no longer wanted
    // goes on to the switch, a refusal sets it to false and ends here, and an exception ends here
    // through runEvent's false.
    bool asked = true;
    if (!platform::runEvent(reporter_, [&] {
            if (!modgate::gameProgramExists(gameFolder_()) || !modgate::ShaderQuestion::wanted())
                return;
            bool turnOff = false;
            asked = reporter_.ask(modgate::shaderSwitchQuestion(gameFolder_(), set), &turnOff);
            // The wish not to be asked again counts only together with a yes; after a refusal the
            // question comes back next time.
            if (asked && turnOff)
                modgate::ShaderQuestion::turnOff();
        }) ||
        !asked)
        return;
    std::optional<modgate::ShaderReport> report;
    // A switch that failed on the way (a folder no batch can name, a batch
    // that cannot be written) is shown as such here as well as in the error box.
    if (!platform::runEvent(reporter_, [&] {
            report = modgate::switchShaders(runner_, gameFolder_(), set, CheckBoxPause->isChecked());
        }))
        report = modgate::ShaderReport{modgate::shaderFailureText, false, {}, {}};
    // Done before any return below, since a switch may have left a new copy that ButtonRestore can
    // offer.
    refreshChoices();
    // Without a report Label1 keeps its earlier text.
    if (!report)
        return;
    QString tooltip = toolkit::toQt(report->reason);
    if (!report->kept.empty()) {
        const std::string note = "The game's shaders before the switch are kept in " + report->kept + ".";
        // The reason and the note share the tooltip, one line each; with no reason the note stands
        // alone, without a blank first line.
        tooltip += (tooltip.isEmpty() ? "" : "\n") + toolkit::toQt(note);
        // A log that cannot be written must not keep the outcome from being shown, so it has its
        // own event.
        platform::runEvent(reporter_, [&] { modgate::LauncherLog::append(note); });
    }
    showReport(report->text, report->success, tooltip);
    // The box depends on the reason, not on success, so a switch that worked but has something to
    // tell is reported too. The report built after an exception has an empty reason, so the same
    // error is not shown twice.
    if (!report->reason.empty())
        reporter_.showError(report->reason);
}

void TForm3::showReport(const std::string& text, bool success, const QString& tooltip) {
    Label1->setText(QString::fromLatin1(text.c_str()));
    Label1->setStyleSheet(success ? "color: lime; background: black;" : "color: red; background: black;");
    // The label has room for its few words; the rest is said in full here.
    Label1->setToolTip(tooltip);
}

void TForm3::ButtonRestoreClick() {
    platform::runEvent(reporter_, [&] {
        // restore returns the name of the copy it put back. If it throws, the lines after it are
        // skipped and Label1 does not claim a restore.
        const std::string copy = modgate::shaderBackups(gameFolder_()).restore(modgate::ShaderBackups::Clock::now());
        const std::string note = "The game's shaders from " + copy + " are back.";
        modgate::LauncherLog::append(note);
        showReport("shaders from before restored", true, toolkit::toQt(note));
    });
    // Runs after a failure as well, so the button matches the copies that are left.
    refreshChoices();
}
