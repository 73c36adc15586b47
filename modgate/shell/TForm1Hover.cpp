// The skin's buttons light up under the pointer.
#include "shell/TForm1.h"

#include <QLabel>

// The lit pictures are drawn over the built-in panel, whichever skin is shown.
void TForm1::showLit(QLabel* picture, skin::Lit which) {
    // The picture is fetched on the first hover and then stays in the label, so later hovers only
    // show it. If the fetch yields a null pixmap, the next hover tries again.
    if (picture->pixmap().isNull())
        picture->setPixmap(skin::litPicture(which, builtInPanel_));
    picture->show();
}

// Each enter handler is paired with a leave handler for the same label. Hiding keeps the pixmap,
// so moving in and out repeatedly costs one fetch for Img_X, not one for each visit.
void TForm1::Label1MouseEnter() { showLit(Img_X, skin::Lit::CloseButton); }
void TForm1::Label1MouseLeave() { Img_X->hide(); }
void TForm1::Label2MouseEnter() { showLit(Img_minimize, skin::Lit::MinimizeButton); }
void TForm1::Label2MouseLeave() { Img_minimize->hide(); }
void TForm1::Label4MouseEnter() { showLit(Img_run, skin::Lit::RunButton); }
void TForm1::Label4MouseLeave() { Img_run->hide(); }
void TForm1::Label5MouseEnter() { showLit(Img_refresh, skin::Lit::RefreshButton); }
void TForm1::Label5MouseLeave() { Img_refresh->hide(); }
void TForm1::Label7MouseEnter() { showLit(Img_folder, skin::Lit::FolderButton); }
void TForm1::Label7MouseLeave() { Img_folder->hide(); }
void TForm1::Label_greenMouseEnter() { showLit(Img_green, skin::Lit::GreenLamp); }
void TForm1::Label_greenMouseLeave() { Img_green->hide(); }
void TForm1::Label_yellowMouseEnter() { showLit(Img_yellow, skin::Lit::YellowLamp); }
void TForm1::Label_yellowMouseLeave() { Img_yellow->hide(); }
void TForm1::Label_redMouseEnter() { showLit(Img_red, skin::Lit::RedLamp); }
void TForm1::Label_redMouseLeave() { Img_red->hide(); }
