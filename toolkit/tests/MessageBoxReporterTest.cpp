// The error box of both programs stays readable and on the screen,
// whatever text a message quotes.
#include "toolkit/MessageBoxReporter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace toolkit {
namespace {

struct Shown {
    bool seen = false;
    QRect frame;
    QString text;
};

// Shows the message in the real box and closes it as soon as it is up.
template <class Show> Shown showAndClose(Show show) {
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.seen = true;
        shown.frame = box->frameGeometry();
        shown.text = box->text();
        box->done(QMessageBox::Ok);
    });
    show();
    return shown;
}

Shown showAndClose(const std::string& message, QWidget* parent) {
    return showAndClose([&] { MessageBoxReporter(parent).showError(message); });
}

TEST(MessageBoxReporter, APastedMegabyteIsCutAndTheBoxStaysOnTheScreen) {
    QWidget window;
    window.resize(1264, 832);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    const std::string pasted(122 * 1024, '9');
    const Shown shown = showAndClose("'" + pasted + "' is not a valid integer value", &window);
    ASSERT_TRUE(shown.seen);
    EXPECT_TRUE(screen.contains(shown.frame)) << "box " << shown.frame.width() << " x " << shown.frame.height()
                                              << " on a screen of " << screen.width() << " x " << screen.height();
    EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8("\u2026' is not a valid integer value")));
    EXPECT_EQ(shown.text.count('9'), 200);

    // An ordinary message is shown whole.
    EXPECT_EQ(showAndClose("'12a' is not a valid integer value", &window).text, "'12a' is not a valid integer value");
}

// The launcher's messages name host folders in host text; a folder name
// pasted by the megabyte is held to the same size.
TEST(MessageBoxReporter, AHugeHostMessageIsCutAndTheBoxStaysOnTheScreen) {
    QWidget window;
    window.resize(500, 248);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    QString folder = "C:\\" + QString(100 * 1024, 'f') + QString::fromUtf8("\u65e5\\");
    const std::string message = ("The game folder " + folder + " cannot be used.").toStdString();
    const Shown shown =
        showAndClose([&] { MessageBoxReporter(&window, "Launcher").showHostError(message); });
    ASSERT_TRUE(shown.seen);
    EXPECT_TRUE(screen.contains(shown.frame)) << "box " << shown.frame.width() << " x " << shown.frame.height()
                                              << " on a screen of " << screen.width() << " x " << screen.height();
    EXPECT_LE(shown.text.size(), 2100);
    // The folder too long for a line starts its own and breaks after a separator.
    EXPECT_TRUE(shown.text.startsWith("The game folder\nC:\\\nfff")) << shown.text.left(40).toStdString();
    EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8("\u2026")));

    // Host text keeps what Windows-1252 cannot hold.
    const QString plain = QString::fromUtf8("The game folder C:\\\u65e5\\ cannot be used.");
    EXPECT_EQ(showAndClose([&] { MessageBoxReporter(&window).showHostError(plain.toStdString()); }).text, plain);
}

} // namespace
} // namespace toolkit
