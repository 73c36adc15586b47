#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "Options" tab: the option store grid.
class OptionsTab : public QWidget {
    Q_OBJECT
public:
    OptionsTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
