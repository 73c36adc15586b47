// The error box of the map generator stays readable and on the screen,
// whatever text a message quotes.
#include "MessageBoxReporter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace mapwright {
namespace {

struct Shown {
    bool seen = false;
    QRect frame;
    QString text;
};

// Shows the message in the real box and closes it as soon as it is up.
Shown showAndClose(const std::string& message, QWidget* parent) {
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
    MessageBoxReporter(parent).showError(message);
    return shown;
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

} // namespace
} // namespace mapwright
