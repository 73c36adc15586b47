// The launcher's main window: start-up, the side panels, closing.
#include "shell/TForm1.h"

#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "shell/SkinPictures.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "shell/WindowLook.h"
#include "toolkit/EventBindings.h"
#include "toolkit/MessageBoxReporter.h"
#include "toolkit/QtText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include "platform/HostPath.h"

#include <algorithm>
#include <cstdlib>

namespace {

using modgate::SettingsRecord;

const char* const launcherTitle = "HW2 Morvane mod Manager   1.0";

} // namespace

TForm1::TForm1(modgate::BatchRunner runner, platform::Reporter* reporter)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window | Qt::WindowMinimizeButtonHint),
      ownReporter_(reporter ? nullptr : std::make_unique<toolkit::MessageBoxReporter>(this, launcherTitle)),
      reporter_(reporter ? reporter : ownReporter_.get()), bindings_(new toolkit::EventBindings(this)),
      launcher_(std::move(runner)), gameRunner_(std::getenv("HOME") ? std::getenv("HOME") : ""),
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
    bindEvents();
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

    // The prefix chosen with the game folder makes its drive letters, unless
    // the launcher was started with a WINEPREFIX of its own.
    platform::runEvent(*reporter_, [&] { gameRunner_.start(); });
    showRunner();
    firstStart_ = true;
    platform::runEvent(*reporter_, [&] {
        auto& settings = launcher_.settings();
        if (settings.loadIfExists()) {
            // A file saved before any folder was set holds none: the default
            // folder stays, and the start counts as a first one.
            firstStart_ = settings.line(SettingsRecord::GameFolder).empty();
            // setText runs the change handlers only when the text differs.
            if (!firstStart_)
                Edit_exe->setText(toolkit::toQt(settings.line(SettingsRecord::GameFolder)));
            Edit_X->setText(toolkit::toQt(settings.line(SettingsRecord::Width)));
            Edit_Y->setText(toolkit::toQt(settings.line(SettingsRecord::Height)));
            Label_last->setText(toolkit::toQt(settings.line(SettingsRecord::LastUsedMod)));
        }
    });
    noteAppliedFolder();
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

void TForm1::Label1Click() {
    // A settings file that cannot be written is reported, naming it and why;
    // the launcher closes all the same, or a read-only file would trap it.
    platform::runEvent(*reporter_, [&] { launcher_.saveSettings(); });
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

bool TForm1::keepFirstLine(QLineEdit* edit) {
    const QString text = edit->text();
    qsizetype cut = 0;
    while (cut < text.size() && text[cut] != QLatin1Char('\n') && text[cut] != QLatin1Char('\r'))
        ++cut;
    if (cut == text.size())
        return false;
    edit->setText(text.left(cut));
    return true;
}
