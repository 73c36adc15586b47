/*
 * Builds the player settings panel as a frameless tool window and turns clicks on its list into
 * writes to the player profile. The constructor fills the list with unticked rows, binds the click
 * and lets FormCreate swap in a theme picture. States read elsewhere arrive through setMarks,
 * which changes marks without writing anything. A click passes on the row's text as the setting's
 * name, and a failed write turns the mark back.
 */
#include "shell/TForm2.h"

#include "core/PlayerProfile.h"
#include "shell/SkinPictures.h"
#include "shell/WindowLook.h"
#include "toolkit/EventBindings.h"

#include "platform/Reporter.h"

#include <QLabel>
#include <QListWidget>

// The profile and the reporter are held by reference and must outlive the panel. The game folder
// is a function, asked anew at each write, so a folder chosen later is used.
TForm2::TForm2(modgate::PlayerProfile& profile, std::function<std::string()> gameFolder, platform::Reporter& reporter)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), profile_(profile), gameFolder_(std::move(gameFolder)),
      reporter_(reporter), bindings_(new toolkit::EventBindings(this)) {
    setObjectName("Form2");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(242, 248);
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 242, 248);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(skin::greenPanel());

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    CheckListBox1->setAccessibleName("Player settings");
    CheckListBox1->setGeometry(64, 32, 169, 185);
    CheckListBox1->setFrameShape(QFrame::NoFrame);
    CheckListBox1->setFont(pixelFont("MS Sans Serif", 11));
    CheckListBox1->setStyleSheet(checkListStyle);
    for (const char* name : modgate::profileSettings) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the clear state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
        // Rows of 13 pixels, so all thirteen settings show without scrolling.
        item->setSizeHint(QSize(0, 13));
    }
    const auto click = bindings_->handlerFor("CheckListBox1Click", CheckListBox1,
                                             [this](QListWidgetItem* item) { CheckListBox1Click(item); });
    connect(CheckListBox1, &QListWidget::itemClicked, this, [click](QListWidgetItem* item) { click(item); });

    Label1 = new QLabel(QStringLiteral("..\\bin\\profiles\\profile1\\playercfg.lua"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(24, 226, 201, 13);
    Label1->setFont(pixelFont("BankGothic Lt BT", 11));
    Label1->setStyleSheet("color: rgb(192, 220, 192); background: black;");

    FormCreate();
}

void TForm2::FormCreate() {
    // A null picture leaves the built-in green panel in place.
    const QPixmap theme = skin::themePicture(themeFile, reporter_);
    if (!theme.isNull())
        Image1->setPixmap(theme);
}

void TForm2::setMarks(const std::vector<std::optional<bool>>& states) {
    // The shorter side sets the limit: with 5 states the rows from the sixth on keep their marks,
    // and states beyond the last row are ignored. Setting a mark here does not emit itemClicked,
    // so nothing is written back.
    for (std::size_t i = 0; i < states.size() && i < static_cast<std::size_t>(CheckListBox1->count()); ++i)
        if (states[i])
            CheckListBox1->item(static_cast<int>(i))->setCheckState(*states[i] ? Qt::Checked : Qt::Unchecked);
}

void TForm2::CheckListBox1Click(QListWidgetItem* item) {
    if (!item)
        return;
    // Qt toggles the mark before it emits itemClicked, so this is already the state to be written.
    const bool checked = item->checkState() == Qt::Checked;
    // A file that did not take the change keeps its mark as it was.
    if (!platform::runEvent(reporter_, [&] { profile_.write(gameFolder_(), item->text().toStdString(), checked); }))
        item->setCheckState(checked ? Qt::Unchecked : Qt::Checked);
}
