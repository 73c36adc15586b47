// Theme pictures through the platform's JPEG decoder.
#include "shell/SkinLabel.h"
#include "shell/TForm1.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/Error.h"
#include "platform/Jpeg.h"
#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(Theme, ReadablePicturesReplaceTheBuiltInSkins) {
    platform::test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "theme");
    QImage picture(500, 250, QImage::Format_RGB888);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder.path() / "theme/root.jpg").string()), "JPG"));
    QImage green(250, 250, QImage::Format_RGB888);
    green.fill(QColor(255, 0, 0));
    ASSERT_TRUE(green.save(QString::fromStdString((folder.path() / "theme/root3.jpg").string()), "JPG"));

    modgate::test::FakeInterpreter interpreter;
    platform::test::RecordingReporter reporter;
    TForm1 form(interpreter.runner(), &reporter);
    EXPECT_TRUE(reporter.messages.empty());
    const QImage shown = form.Image_bg->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(500, 250));
    EXPECT_GT(qBlue(shown.pixel(10, 10)), 200);
    EXPECT_LT(qRed(shown.pixel(10, 10)), 50);
    EXPECT_GT(qRed(form.form3()->Image1->pixmap().toImage().pixel(5, 5)), 200);
    EXPECT_LT(qRed(form.form2()->Image1->pixmap().toImage().pixel(5, 5)), 100) << "root2.jpg absent: built-in green";
}

TEST(Theme, UnreadablePictureIsReportedWithTheDecodersMessage) {
    platform::test::TempFolder folder;
    folder.write("theme/root2.jpg", "GIF89a, not a JPEG");
    std::string expected;
    try {
        platform::decodeJpeg((folder.path() / "theme/root2.jpg").string());
    } catch (const platform::Error& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());

    modgate::test::FakeInterpreter interpreter;
    platform::test::RecordingReporter reporter;
    TForm1 form(interpreter.runner(), &reporter);
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"The skin picture theme\\root2.jpg cannot be shown: " + expected});
    EXPECT_EQ(form.form2()->Image1->pixmap().size(), QSize(250, 250));
}

} // namespace
