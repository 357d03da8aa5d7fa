#pragma once

class QWidget;

namespace DodiZavudiApp {

// Draws a widget and its children at an opacity. At full opacity it carries no effect at all, so
// resting pages are drawn (and grabbed) directly.
void setWidgetOpacity(QWidget* widget, double opacity);

} // namespace DodiZavudiApp
