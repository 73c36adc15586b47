#include "toolkit/MessageBoxReporter.h"

#include "toolkit/MessageText.h"
#include "toolkit/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace toolkit {

namespace {

// The box lays itself out as it is shown; only then is its size known, and it
// is moved to lie wholly on the screen.
class OnScreenMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!on)
            return;
        const QRect area = on->availableGeometry();
        // A screen narrower or lower than the box: the box shrinks, its OK button stays in reach.
        if (width() > area.width() || height() > area.height())
            setFixedSize(size().boundedTo(area.size()));
        QRect place = frameGeometry();
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width() + 1)));
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - place.height() + 1)));
        move(place.topLeft());
    }
};

} // namespace

void MessageBoxReporter::showError(const std::string& message) {
    // A value pasted by the megabyte is cut, and long lines are broken, so the box and its OK button fit.
    show(toQt(MessageText().fit(message)));
}

void MessageBoxReporter::showHostError(const std::string& utf8) {
    show(QString::fromStdU32String(MessageText().fit(QString::fromStdString(utf8).toStdU32String())));
}

bool MessageBoxReporter::ask(const std::string& question, bool* dontAskAgain) {
    OnScreenMessageBox box(QMessageBox::Question, title_.isEmpty() ? QApplication::applicationName() : title_,
                           toQt(MessageText().fit(question)), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    if (dontAskAgain)
        box.setCheckBox(new QCheckBox("Do not ask again"));
    const bool yes = box.exec() == QMessageBox::Yes;
    if (dontAskAgain)
        *dontAskAgain = yes && box.checkBox()->isChecked();
    return yes;
}

void MessageBoxReporter::show(const QString& message) {
    OnScreenMessageBox box(QMessageBox::Critical, title_.isEmpty() ? QApplication::applicationName() : title_,
                           message, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    // Messages carry paths without blanks; wrapping would split them at odd places.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        int widest = 0;
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        const QScreen* on = parent_ && parent_->screen() ? parent_->screen() : QGuiApplication::primaryScreen();
        const int room = on ? on->availableGeometry().width() - 160 : 900;
        label->setMinimumWidth(std::max(0, std::min({widest + 8, 900, room})));
    }
    box.exec();
}

} // namespace toolkit
