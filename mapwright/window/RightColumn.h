#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The mark, brush and picture controls at the window's right edge.
class RightColumn : public QWidget {
    Q_OBJECT
public:
    RightColumn(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
