#pragma once

#include "FormState.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace mapwright {

class MapToolBar;
class LeftPages;
class MapPanel;
class RightColumn;
class BottomPages;
class CommandPanel;

// The map generator's main window. It owns the core state, composes one class
// per region and wires the few events that cross regions.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Start-up runs here, before the window is first shown; its failures go to
    // `reporter` (a message box when none is given).
    explicit TForm1(platform::Reporter* reporter = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    void setReporter(platform::Reporter* reporter);
    FormState& state() { return state_; }

    void FormCreate();

    MapToolBar* mapToolBar;
    LeftPages* leftPages;
    MapPanel* mapPanel;
    RightColumn* rightColumn;
    BottomPages* bottomPages;
    CommandPanel* commandPanel;

    QWidget* StatusBar1;
    std::array<QLabel*, 4> statusPanels;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

private:
    std::unique_ptr<platform::Reporter> messageBoxReporter_;
    FormState state_;
};

} // namespace mapwright
