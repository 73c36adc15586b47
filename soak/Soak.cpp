// Drives one program's window with random clicks, drags, wheel turns, keys and
// typed text on the offscreen platform, in a copy of the sample workspace.
// Ends with status 0 when the time or the number of actions is up; a crash, an
// exception that leaves an event, a sanitizer report or an event loop that
// stops answering for longer than the hang limit ends it with another status.
#include "soak/SoakOptions.h"

#include "soak/SoakWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Texts a user might type or paste: empty, long, non-ASCII, control
// characters, numbers at and beyond the edges. None names a host folder, so a
// typed path stays inside the workspace copy.
const std::vector<QString>& typedTexts() {
    static const std::vector<QString> texts{
        QString(),
        QString(5000, QLatin1Char('x')),
        QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x9a\x80"),
        QString::fromLatin1("\x01\x02\t\r\n\x1b\x7f"),
        QStringLiteral("2000000000"),
        QStringLiteral("99999999999"),
        QStringLiteral("-1"),
        QStringLiteral("0"),
        QStringLiteral("300"),
        QStringLiteral("abc"),
        QStringLiteral("a b"),
        QStringLiteral("%PATH% & echo x"),
        QStringLiteral("\"quoted\\\""),
        QStringLiteral("*?<>|:"),
        QStringLiteral("{1,2,3},"),
    };
    return texts;
}

const std::vector<int>& keys() {
    static const std::vector<int> list{
        Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Delete, Qt::Key_Backspace,
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Home,   Qt::Key_End,
        Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_F1,    Qt::Key_F2,     Qt::Key_A,
        Qt::Key_Q,      Qt::Key_W,      Qt::Key_E,     Qt::Key_S,       Qt::Key_Z,      Qt::Key_Y,
        Qt::Key_C,      Qt::Key_V,      Qt::Key_X,     Qt::Key_O,       Qt::Key_1,      Qt::Key_Plus,
        Qt::Key_Minus,
    };
    return list;
}

class Driver : public QObject {
public:
    Driver(QWidget& mainWindow, const SoakOptions& options)
        : main_(&mainWindow), options_(options), random_(options.seed), start_(Clock::now()) {
        scheduleStep();
    }

    std::uint64_t actions() const { return actions_; }
    // How long ago the last action began, for the hang watch.
    std::int64_t millisecondsSinceBeat() const { return nowMilliseconds() - lastBeat_; }
    const char* lastAction() const { return lastAction_.load(); }

    // The program was started again after it quit; the step scheduled
    // before the quitting action is still waiting and goes on with it.
    void restart(QWidget& mainWindow) {
        main_ = &mainWindow;
        ++restarts_;
    }
    int restarts() const { return restarts_; }

    bool finished() const {
        if (options_.actions && actions_ >= options_.actions)
            return true;
        return !options_.actions && Clock::now() - start_ >= std::chrono::seconds(options_.seconds);
    }

private:
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }

    static std::int64_t nowMilliseconds() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }

    void beat(const char* action) {
        lastAction_ = action;
        lastBeat_ = nowMilliseconds();
    }

    // Each step is its own single-shot timer, scheduled before the step acts:
    // a timer does not fire again while its own handler runs, and an action
    // may open a dialog whose nested loop the next steps must drive.
    void scheduleStep() { QTimer::singleShot(0, this, [this] { step(); }); }

    void step() {
        scheduleStep();
        if (finished()) {
            // Close whatever is open above the main window so its nested loop
            // returns, then end.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                return;
            }
            QApplication::exit(0);
            return;
        }
        ++actions_;
        beat("choosing");
        if (!main_)
            return;
        // The launcher hides in the tray; the user brings it back.
        if (!main_->isVisible() && !QApplication::activeModalWidget())
            main_->show();

        QWidget* top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (!top)
            top = main_;
        // A file dialog could lead out of the workspace: the soak only ever
        // cancels it.
        if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
            beat("cancel file dialog");
            dialog->reject();
            return;
        }
        if (qobject_cast<QMessageBox*>(top) && below(2) == 0) {
            beat("answer message box");
            QTest::keyClick(top, below(2) ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        act(*top);
    }

    QWidget* someWidget(QWidget& top) {
        std::vector<QWidget*> candidates{&top};
        for (QWidget* child : top.findChildren<QWidget*>())
            if (child->isVisible() && child->isEnabled() && child->width() > 0 && child->height() > 0)
                candidates.push_back(child);
        return candidates[static_cast<std::size_t>(below(static_cast<int>(candidates.size())))];
    }

    QPoint somePoint(const QWidget& widget) { return {below(widget.width()), below(widget.height())}; }

    // Key events that carry the characters, as an input method sends text
    // that has no key of its own: a short text a character at a time, a long
    // one in pieces, as a paste would bring it.
    static void typeText(QPointer<QWidget> target, const QString& text) {
        const qsizetype piece = text.size() > 40 ? 1000 : 1;
        for (qsizetype at = 0; at < text.size(); at += piece) {
            if (!target)
                return;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(at, piece));
            QApplication::sendEvent(target, &press);
            if (!target)
                return;
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(at, piece));
            QApplication::sendEvent(target, &release);
        }
    }

    void act(QWidget& top) {
        QPointer<QWidget> target = someWidget(top);
        const QPoint point = somePoint(*target);
        switch (below(10)) {
        case 0:
        case 1:
            beat("left click");
            QTest::mouseClick(target, Qt::LeftButton, {}, point);
            break;
        case 2:
            beat("right click");
            QTest::mouseClick(target, Qt::RightButton, {}, point);
            break;
        case 3:
            beat("double click");
            QTest::mouseDClick(target, Qt::LeftButton, {}, point);
            break;
        case 4: {
            beat("drag");
            QTest::mousePress(target, Qt::LeftButton, {}, point);
            for (int i = 0; i < 3 && target; ++i)
                QTest::mouseMove(target, somePoint(*target));
            if (target)
                QTest::mouseRelease(target, Qt::LeftButton, {}, somePoint(*target));
            break;
        }
        case 5: {
            beat("wheel");
            QWheelEvent wheel(point, target->mapToGlobal(point), {}, QPoint(0, below(2) ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            break;
        }
        case 6:
        case 7: {
            beat("key");
            const int key = keys()[static_cast<std::size_t>(below(static_cast<int>(keys().size())))];
            const Qt::KeyboardModifiers modifiers =
                below(4) == 0 ? Qt::ControlModifier : (below(8) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
            break;
        }
        default: {
            beat("type text");
            const QString& text =
                typedTexts()[static_cast<std::size_t>(below(static_cast<int>(typedTexts().size())))];
            typeText(target, text.left(below(2) ? 40 : text.size()));
            break;
        }
        }
    }

    QPointer<QWidget> main_;
    SoakOptions options_;
    std::mt19937 random_;
    Clock::time_point start_;
    std::uint64_t actions_ = 0;
    int restarts_ = 0;
    std::atomic<std::int64_t> lastBeat_{nowMilliseconds()};
    std::atomic<const char*> lastAction_{"starting"};
};

// Copies the sample workspace into a fresh temporary folder and enters the
// program's folder there, the way the program is started on the sample.
fs::path enterWorkspaceCopy(const SoakOptions& options) {
    std::string pattern = (fs::temp_directory_path() / "soak-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    const fs::path copy(pattern);
    fs::copy(options.sample, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    setenv("WINEPREFIX", (copy / "wineprefix").c_str(), 1);
    fs::current_path(copy / options.program);
    return copy;
}

// The offscreen platform says for every window a program raises or sizes that
// it cannot; a soak raises thousands. Everything else is shown as it comes.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<SoakOptions> parsed = SoakOptions::parse(soakProgram, {argv + 1, argv + argc}, std::cerr);
    if (!parsed)
        return 2;
    const SoakOptions& options = *parsed;
    const fs::path copy = enterWorkspaceCopy(options);
    std::cout << "soak " << options.program << ": seed " << options.seed << ", "
              << (options.actions ? std::to_string(options.actions) + " actions"
                                  : std::to_string(options.seconds) + " seconds")
              << ", workspace " << copy.string() << std::endl;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatformNotes);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    std::unique_ptr<QWidget> window = makeSoakWindow();
    window->show();
    Driver driver(*window, options);

    // The hang watch: the driver acts from the event loop (and from every
    // nested loop a dialog runs), so a beat that stops means a loop stopped.
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (driver.millisecondsSinceBeat() > options.hangSeconds * 1000) {
                std::cerr << "soak " << options.program << ": hang: no event handled for " << options.hangSeconds
                          << " s after action " << driver.actions() << " (" << driver.lastAction() << "), seed "
                          << options.seed << std::endl;
                std::_Exit(3);
            }
        }
    });
    // Quitting is one of the things a user does; the program is started again
    // in the same workspace until the soak is over.
    int status = 0;
    while (status == 0 && !driver.finished()) {
        status = app.exec();
        if (status == 0 && !driver.finished()) {
            window = makeSoakWindow();
            window->show();
            driver.restart(*window);
        }
    }
    done = true;
    watch.join();
    window.reset();
    std::error_code ec;
    fs::current_path(copy.parent_path(), ec);
    if (!options.keep)
        fs::remove_all(copy, ec);
    std::cout << "soak " << options.program << ": " << driver.actions() << " actions, " << driver.restarts()
              << " restarts after the program quit, no fault, seed " << options.seed << std::endl;
    return status;
}
