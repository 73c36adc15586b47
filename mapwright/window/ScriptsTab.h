#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "Scripts" tab: the custom script library.
class ScriptsTab : public QWidget {
    Q_OBJECT
public:
    ScriptsTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
