// The mod list, the launch switches and the launch itself.
#include "shell/TForm1.h"

#include "core/LauncherLog.h"

#include "core/ControlText.h"
#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "toolkit/QtText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using modgate::SettingsRecord;

// A click stores the box's new state at once. The launch does not read it back from the settings:
// launchOptions looks at the boxes themselves.
void TForm1::Box_overClick() { storeBox(SettingsRecord::OverrideBigFile, Box_over); }
void TForm1::Box_nomoviesClick() { storeBox(SettingsRecord::NoMovies, Box_nomovies); }
void TForm1::Box_hardwarecursorClick() { storeBox(SettingsRecord::HardwareCursor, Box_hardwarecursor); }

void TForm1::Edit_XClick() { Edit_X->clear(); }
void TForm1::Edit_YClick() { Edit_Y->clear(); }
void TForm1::Edit_XChange() {
    // When keepFirstLine returns true, this call stores nothing.
    if (!keepFirstLine(Edit_X))
        launcher_.settings().setLine(SettingsRecord::Width, toolkit::fromQt(Edit_X->text()));
}
void TForm1::Edit_YChange() {
    if (!keepFirstLine(Edit_Y))
        launcher_.settings().setLine(SettingsRecord::Height, toolkit::fromQt(Edit_Y->text()));
}

void TForm1::storeBox(SettingsRecord::Line line, const QCheckBox* box) {
    launcher_.settings().setBox(line, box->isChecked());
}

modgate::LaunchOptions TForm1::launchOptions() const {
    modgate::LaunchOptions options;
    options.overrideBigFile = Box_over->isChecked();
    options.noMovies = Box_nomovies->isChecked();
    options.hardwareCursor = Box_hardwarecursor->isChecked();
    options.width = modgate::batchBytes(Edit_X->text().toStdU16String());
    options.height = modgate::batchBytes(Edit_Y->text().toStdU16String());
    // Ticked parameters keep their list order: with rows A and C ticked and B clear, the options
    // get A, then C.
    for (int i = 0; i < Box_param->count(); ++i)
        if (Box_param->item(i)->checkState() == Qt::Checked)
            options.tickedParameters.push_back(toolkit::fromQt(Box_param->item(i)->text()));
    return options;
}

std::optional<std::string> TForm1::selectedMod() const {
    // Qt can keep a current row after its selection is cleared, so a row counts only when it is
    // both current and selected.
    const QModelIndex current = List_mod->currentIndex();
    if (!current.isValid() || !List_mod->selectionModel()->isSelected(current))
        return std::nullopt;
    // The view's row number is used directly as the index into the entries, so the model must be
    // reloaded whenever the list is refreshed. A row past the end makes at() throw.
    return launcher_.modList().entries().at(static_cast<std::size_t>(current.row()));
}

// Refuses by throwing, so callers run it inside runEvent. With no row selected it returns quietly,
// which lets the Run button go on with the text of Label_last.
void TForm1::refuseUnusableMod() const {
    const QModelIndex current = List_mod->currentIndex();
    if (!current.isValid() || !List_mod->selectionModel()->isSelected(current))
        return;
    if (const auto name = launcher_.modList().unusableName(static_cast<std::size_t>(current.row())))
        throw platform::HostTextError(
            "Cannot launch the mod " + *name +
            (name->find_first_of("\r\n") != std::string::npos
                 ? ": its name holds a line break, which no batch line can carry. Rename the archive."
                 : ": its name holds a character that has no Windows-1252 form, so the game cannot open it. Rename "
                   "the archive."));
}

void TForm1::Label4Click() {
    // Stays false when anything inside the event throws, so a failed launch leaves the window
    // where it is.
    bool launched = false;
    platform::runEvent(*reporter_, [&] {
        // The name check applies here only while Box_over is clear; a double click checks in
        // either case.
        if (!Box_over->isChecked())
            refuseUnusableMod();
        const std::string mod = modgate::runButtonMod(selectedMod(), toolkit::fromQt(Label_last->text()));
        launched = modgate::launchByRunButton(launcher_.runner(), gameFolder(), mod, launchOptions());
    });
    if (launched)
        afterLaunch();
}

void TForm1::afterLaunch() {
    // The log line has an event of its own, so a failure to write it does not keep the launcher
    // from minimising.
    platform::runEvent(*reporter_, [&] { modgate::LauncherLog::append("The game was started. " + gameRunner_.description()); });
    minimiseToTray();
}

void TForm1::Label5Click() {
    platform::runEvent(*reporter_, [&] { launcher_.refreshModList(gameFolder()); });
    // Reloading outside the event means the view follows the list even when the refresh failed
    // halfway.
    modListModel_->reload();
}

void TForm1::List_modClick() {
    platform::runEvent(*reporter_, [&] {
        // A name the game cannot be given is not remembered for the Run button.
        const QModelIndex current = List_mod->currentIndex();
        // selectedMod is tested first, so the row is converted only when it is valid; a row of -1
        // would become a huge index.
        if (const auto mod = selectedMod(); mod && !launcher_.modList().unusableName(static_cast<std::size_t>(current.row())))
            launcher_.rememberMod(*mod);
    });
}

// Unlike the Run button, this has no last used mod to fall back on: without a selected row nothing
// is launched.
void TForm1::List_modDblClick() {
    bool launched = false;
    platform::runEvent(*reporter_, [&] {
        const auto mod = selectedMod();
        if (!mod)
            return;
        refuseUnusableMod();
        modgate::launchByDoubleClick(launcher_.runner(), gameFolder(), *mod, launchOptions());
        // Reached only if neither the check nor the launch threw.
        launched = true;
    });
    if (launched)
        afterLaunch();
}

void TForm1::Box_paramClick() {
    const int row = Box_param->currentRow();
    // Qt gives -1 when the list has no current row; the description shown before then stays.
    if (row < 0)
        return;
    Label_info->setText(toolkit::toQt(launcher_.parameters().description(static_cast<std::size_t>(row))));
}
