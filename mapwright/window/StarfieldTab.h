#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "starfield" tab: star lists and the star field generator.
class StarfieldTab : public QWidget {
    Q_OBJECT
public:
    StarfieldTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
