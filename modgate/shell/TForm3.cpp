#include "shell/TForm3.h"

#include "shell/SkinPictures.h"
#include "shell/WindowLook.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include "platform/Reporter.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

const char* const controlStyle = "color: rgb(192, 220, 192); background: black;";
const char* const choiceStyle =
    "QRadioButton, QCheckBox { color: rgb(192, 220, 192); background: black; }"
    " QRadioButton::indicator, QCheckBox::indicator { width: 7px; height: 7px; background: black;"
    " border: 1px solid rgb(192, 220, 192); }"
    " QRadioButton::indicator { border-radius: 4px; }"
    " QRadioButton::indicator:checked, QCheckBox::indicator:checked { background: rgb(192, 220, 192); }";

} // namespace

TForm3::TForm3(const modgate::BatchRunner& runner, std::function<std::string()> gameFolder,
               platform::Reporter& reporter)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), runner_(runner), gameFolder_(std::move(gameFolder)),
      reporter_(reporter), bindings_(new toolkit::EventBindings(this)) {
    setObjectName("Form3");
    setFixedSize(242, 248);
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);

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
    RadioButtonPerPixel->installEventFilter(this);
    RadioButtonNormal->installEventFilter(this);

    Label1 = new QLabel(QString::fromLatin1(modgate::shaderWaitingText), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(24, 215, 201, 11);
    Label1->setFont(pixelFont("BankGothic Lt BT", 10));
    Label1->setStyleSheet(controlStyle);

    FormCreate();
}

void TForm3::FormCreate() {
    const QPixmap theme = skin::themePicture(themeFile, reporter_);
    if (!theme.isNull())
        Image1->setPixmap(theme);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* button = static_cast<QWidget*>(watched);
        if (button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            if (watched == RadioButtonPerPixel)
                perPixelMouseUp_();
            else if (watched == RadioButtonNormal)
                normalMouseUp_();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::RadioButtonPerPixelMouseUp() { switchTo(modgate::ShaderSet::PerPixel); }
void TForm3::RadioButtonNormalMouseUp() { switchTo(modgate::ShaderSet::Normal); }

void TForm3::switchTo(modgate::ShaderSet set) {
    std::optional<modgate::ShaderReport> report;
    // A switch that failed on the way (a folder no batch can name, a batch
    // that cannot be written) is shown as such here as well as in the error box.
    if (!platform::runEvent(reporter_, [&] {
            report = modgate::switchShaders(runner_, gameFolder_(), set, CheckBoxPause->isChecked());
        }))
        report = modgate::ShaderReport{modgate::shaderFailureText, false, {}};
    if (!report)
        return;
    Label1->setText(QString::fromLatin1(report->text.c_str()));
    Label1->setStyleSheet(report->success ? "color: lime; background: black;" : "color: red; background: black;");
    // The label has room for its few words; what is wrong is said in full.
    Label1->setToolTip(toolkit::toQt(report->reason));
    if (!report->reason.empty())
        reporter_.showError(report->reason);
}
