#pragma once

#include <QScrollArea>

namespace BramwickUI {

// A frameless scroll area around inner that lets its parent's surface show through, never scrolling
// sideways.
QScrollArea* plainScrollArea(QWidget* inner, QWidget* parent);

} // namespace BramwickUI
