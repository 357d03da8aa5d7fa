#pragma once

#include <QLabel>

namespace BramwickUI {

// A label that shows its text as it is: never as markup, whoever supplied it.
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);

} // namespace BramwickUI
