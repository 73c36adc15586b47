#include "TForm1.h"

#include "BottomPages.h"
#include "CommandPanel.h"
#include "LeftPages.h"
#include "MapPanel.h"
#include "MapToolBar.h"
#include "MessageBoxReporter.h"
#include "RightColumn.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace mapwright {

TForm1::TForm1(platform::Reporter* reporter, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      messageBoxReporter_(std::make_unique<MessageBoxReporter>(this)) {
    state_.reporter = reporter ? reporter : messageBoxReporter_.get();
    setObjectName("Form1");
    setWindowTitle("Morvane Map Generator 1.0.2");
    setFixedSize(1264, 832);
    setFont(QFont("Microsoft Sans Serif", 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The zoom labels lie under the tool bar and the left panel, mostly hidden.
    Label3 = new QLabel("Zoom factor =", this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(8, 8, 70, 13);
    Label4 = new QLabel("1", this);
    Label4->setObjectName("Label4");
    Label4->setGeometry(80, 8, 30, 13);
    Label2 = new QLabel("Label2", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 24, 40, 13);

    mapToolBar = new MapToolBar(state_.tools, this);
    leftPages = new LeftPages(state_, this);
    mapPanel = new MapPanel(state_, this);
    rightColumn = new RightColumn(state_, this);
    bottomPages = new BottomPages(state_, this);
    commandPanel = new CommandPanel(state_, bottomPages->Panel1);

    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, 813, 1264, 19);
    StatusBar1->setAutoFillBackground(true);
    QPalette barPal = StatusBar1->palette();
    barPal.setColor(QPalette::Window, QColor(240, 240, 240));
    StatusBar1->setPalette(barPal);
    const std::array<int, 4> widths{200, 120, 100, 50};
    int left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QString("StatusBar1Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, 1, widths[i], 18);
        left += widths[i];
        statusPanels[i] = panel;
    }
    statusPanels[1]->setText("Color:");

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setReporter(platform::Reporter* reporter) {
    state_.reporter = reporter ? reporter : messageBoxReporter_.get();
}

void TForm1::FormCreate() {}

} // namespace mapwright
