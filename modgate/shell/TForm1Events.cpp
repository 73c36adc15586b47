// Every control event of the main window bound to the handler named after it.
#include "shell/TForm1.h"

#include "shell/SkinLabel.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>

// Connects the controls' signals to the window's handlers, each under a name, and passes on the
// events for which the edits have no signal. Most connections run through a table of skin label
// signals or a small helper, and both end in the shared bindings object. Clicks on the two size
// edits and leaving the folder edit come through the event filter, which calls handlers stored
// here. The controls must therefore exist before the binding, and the binding must be done before
// the filter sees such an event.
void TForm1::bindEvents() {
    toolkit::EventBindings& bindings = *bindings_;
    using Handler = void (TForm1::*)();
    // The lambda takes no arguments, so the new text or checked state that a signal carries is
    // dropped and the handler reads the control itself. The handler pointer is captured by value
    // because the lambda outlives this function.
    auto bind = [&](const char* name, auto* control, auto signal, Handler handler) {
        bindings.bind(name, control, signal, [this, handler] { (this->*handler)(); });
    };

    // textChanged also fires for setText, unlike textEdited. GameChooserClick and
    // ButtonBrowseClick rely on this to have the folder they put in the edit checked.
    bind("Edit_exeChange", Edit_exe, &QLineEdit::textChanged, &TForm1::Edit_exeChange);
    bind("Edit_XChange", Edit_X, &QLineEdit::textChanged, &TForm1::Edit_XChange);
    bind("Edit_YChange", Edit_Y, &QLineEdit::textChanged, &TForm1::Edit_YChange);
    // A box changed by the program runs the same handler as a click.
    bind("Box_overClick", Box_over, &QCheckBox::toggled, &TForm1::Box_overClick);
    bind("Box_nomoviesClick", Box_nomovies, &QCheckBox::toggled, &TForm1::Box_nomoviesClick);
    bind("Box_hardwarecursorClick", Box_hardwarecursor, &QCheckBox::toggled, &TForm1::Box_hardwarecursorClick);

    // The skin's drawn buttons, its background and its info text.
    struct SkinEvent {
        const char* name;
        SkinLabel* control;
        // The signals in the table share this one type without arguments, which lets them sit in
        // one array. Signals of other classes have other types and are bound one by one.
        void (SkinLabel::*signal)();
        Handler handler;
    };
    // The control pointers are copied into the table here, so a control created after this point
    // would not be connected.
    const SkinEvent skinEvents[] = {
        {"ButtonBrowseClick", ButtonBrowse, &SkinLabel::clicked, &TForm1::ButtonBrowseClick},
        {"Label1Click", Label1, &SkinLabel::clicked, &TForm1::Label1Click},
        {"Label2Click", Label2, &SkinLabel::clicked, &TForm1::Label2Click},
        {"Label4Click", Label4, &SkinLabel::clicked, &TForm1::Label4Click},
        {"Label5Click", Label5, &SkinLabel::clicked, &TForm1::Label5Click},
        {"Label7Click", Label7, &SkinLabel::clicked, &TForm1::Label7Click},
        {"Label_greenClick", Label_green, &SkinLabel::clicked, &TForm1::Label_greenClick},
        {"Label_redClick", Label_red, &SkinLabel::clicked, &TForm1::Label_redClick},
        {"Image_bgMouseDown", Image_bg, &SkinLabel::pressed, &TForm1::Image_bgMouseDown},
        {"Image_bgMouseUp", Image_bg, &SkinLabel::released, &TForm1::Image_bgMouseUp},
        {"Label_infoMouseDown", Label_info, &SkinLabel::pressed, &TForm1::Label_infoMouseDown},
        {"Label_infoMouseUp", Label_info, &SkinLabel::released, &TForm1::Label_infoMouseUp},
        {"Label1MouseEnter", Label1, &SkinLabel::entered, &TForm1::Label1MouseEnter},
        {"Label1MouseLeave", Label1, &SkinLabel::left, &TForm1::Label1MouseLeave},
        {"Label2MouseEnter", Label2, &SkinLabel::entered, &TForm1::Label2MouseEnter},
        {"Label2MouseLeave", Label2, &SkinLabel::left, &TForm1::Label2MouseLeave},
        {"Label4MouseEnter", Label4, &SkinLabel::entered, &TForm1::Label4MouseEnter},
        {"Label4MouseLeave", Label4, &SkinLabel::left, &TForm1::Label4MouseLeave},
        {"Label5MouseEnter", Label5, &SkinLabel::entered, &TForm1::Label5MouseEnter},
        {"Label5MouseLeave", Label5, &SkinLabel::left, &TForm1::Label5MouseLeave},
        {"Label7MouseEnter", Label7, &SkinLabel::entered, &TForm1::Label7MouseEnter},
        {"Label7MouseLeave", Label7, &SkinLabel::left, &TForm1::Label7MouseLeave},
        {"Label_greenMouseEnter", Label_green, &SkinLabel::entered, &TForm1::Label_greenMouseEnter},
        {"Label_greenMouseLeave", Label_green, &SkinLabel::left, &TForm1::Label_greenMouseLeave},
        {"Label_yellowMouseEnter", Label_yellow, &SkinLabel::entered, &TForm1::Label_yellowMouseEnter},
        {"Label_yellowMouseLeave", Label_yellow, &SkinLabel::left, &TForm1::Label_yellowMouseLeave},
        {"Label_redMouseEnter", Label_red, &SkinLabel::entered, &TForm1::Label_redMouseEnter},
        {"Label_redMouseLeave", Label_red, &SkinLabel::left, &TForm1::Label_redMouseLeave},
    };
    // The table can be local, since the name, control, signal and handler are passed on as values.
    for (const SkinEvent& event : skinEvents)
        bind(event.name, event.control, event.signal, event.handler);

    // Both lists click as Windows list boxes do: a keyboard move is a click,
    // the right and middle buttons choose nothing.
    auto* modClicks = toolkit::ListBoxClicks::attach(List_mod);
    // The signals come from the click adapter attached to the list, not from the list view itself,
    // so a handler bound to the view's own clicked signal would follow different rules.
    bind("List_modClick", modClicks, &toolkit::ListBoxClicks::clicked, &TForm1::List_modClick);
    bind("List_modDblClick", modClicks, &toolkit::ListBoxClicks::doubleClicked, &TForm1::List_modDblClick);
    bind("Box_paramClick", Box_param, &toolkit::ClickListBox::listClicked, &TForm1::Box_paramClick);

    // Binding a timer doesn't start it, so a tick reaches its handler only after some other code
    // calls start().
    bind("TimerPoziceTimer", TimerPozice, &QTimer::timeout, &TForm1::TimerPoziceTimer);
    bind("InitializatorTimer", Initializator, &QTimer::timeout, &TForm1::InitializatorTimer);
    bind("MinimiseCheckTimer", MinimiseCheck, &QTimer::timeout, &TForm1::MinimiseCheckTimer);

    // Events the event filter sees.
    editXClick_ = bindings.handlerFor("Edit_XClick", Edit_X, [this] { Edit_XClick(); });
    // handlerFor gives back a callable instead of connecting a signal. It is kept in a member for
    // eventFilter to call.
    editYClick_ = bindings.handlerFor("Edit_YClick", Edit_Y, [this] { Edit_YClick(); });
    editExeExit_ = bindings.handlerFor("Edit_exeExit", Edit_exe, [this] { Edit_exeExit(); });
}

// Sees the events of the three edits before they do, and calls the stored handlers first. A press
// on Edit_X thus runs its click handler before the edit places its cursor.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A click is the left button; the right one opens the paste menu.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Edit_X)
            editXClick_();
        else if (watched == Edit_Y)
            editYClick_();
    } else if (event->type() == QEvent::FocusOut && watched == Edit_exe) {
        // Only a move of the focus to another control of the window counts as
        // leaving the edit, not the window losing activation or a pop-up.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A click into Edit_X gives MouseFocusReason and Tab gives TabFocusReason, so both count
        // as leaving. Opening the edit's context menu gives PopupFocusReason and does not, so the
        // settings aren't saved halfway through a paste.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            editExeExit_();
    }
    // The event is not swallowed: the base class returns false, so the edit still handles its own
    // press or loss of focus.
    return QWidget::eventFilter(watched, event);
}
