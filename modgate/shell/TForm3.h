#pragma once

#include "core/ShaderSwitch.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QRadioButton;
namespace modgate {
class BatchRunner;
}
namespace platform {
class Reporter;
}
namespace toolkit {
class EventBindings;
}

// The shader side panel: switches the game between the two shader sets
// shipped beside the launcher.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(const modgate::BatchRunner& runner, std::function<std::string()> gameFolder, platform::Reporter& reporter);

    // The skin that replaces the built-in one when the working folder has it.
    static constexpr const char* themeFile = "theme\\root3.jpg";

    void FormCreate();
    void RadioButtonPerPixelMouseUp();
    void RadioButtonNormalMouseUp();

    QLabel* Image1;
    QRadioButton* RadioButtonPerPixel;
    QRadioButton* RadioButtonNormal;
    QCheckBox* CheckBoxPause;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchTo(modgate::ShaderSet set);

    const modgate::BatchRunner& runner_;
    std::function<std::string()> gameFolder_;
    platform::Reporter& reporter_;
    toolkit::EventBindings* bindings_;
    // The handlers of the releases the event filter sees.
    std::function<void()> perPixelMouseUp_;
    std::function<void()> normalMouseUp_;
};
