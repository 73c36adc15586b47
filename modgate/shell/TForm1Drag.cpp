// Dragging the borderless launcher by its background or its info text, with
// the side panels following along its left edge.
#include "shell/TForm1.h"

#include "shell/TForm2.h"
#include "shell/TForm3.h"

#include <QTimer>

// Moves the launcher with the pointer and keeps its two side panels against its left edge. A press
// on the background or the info text records the pointer and window positions and starts a timer;
// each tick moves the window and then the panels, until the release stops it. The green and red
// lamps toggle one panel and hide the other.
void TForm1::placeSidePanels() {
    for (QWidget* panel : {static_cast<QWidget*>(Form2.get()), static_cast<QWidget*>(Form3.get())})
        if (panel)
            panel->move(x() - panel->width(), y());
}

void TForm1::Label_greenClick() {
    placeSidePanels();
    if (Form3)
        Form3->hide();
    // form2() is called after the other panel is hidden, so the two are not shown together; a
    // second click hides this one again.
    TForm2* panel = form2();
    panel->setVisible(!panel->isVisible());
}

void TForm1::Label_redClick() {
    placeSidePanels();
    if (Form2)
        Form2->hide();
    TForm3* panel = form3();
    panel->setVisible(!panel->isVisible());
}

void TForm1::startDrag() {
    dragPointer_ = pointer_();
    dragWindow_ = pos();
    TimerPozice->start();
}

void TForm1::stopDrag() { TimerPozice->stop(); }

void TForm1::Image_bgMouseDown() { startDrag(); }
void TForm1::Image_bgMouseUp() { stopDrag(); }
void TForm1::Label_infoMouseDown() { startDrag(); }
void TForm1::Label_infoMouseUp() { stopDrag(); }

void TForm1::TimerPoziceTimer() {
    // Measured from the start of the drag, so rounding or missed ticks don't add up. With the
    // window at 50, 60 and the pointer going from 100, 100 to 130, 90, the window lands at 80, 50.
    move(dragWindow_ + pointer_() - dragPointer_);
    placeSidePanels();
}
