#pragma once

class QWidget;

namespace DodiZavudiApp {

// Draws a widget and its children at an opacity. At full opacity it carries no effect at all, so
// resting pages are drawn (and grabbed) directly.
void setWidgetOpacity(QWidget* widget, double opacity);

// Takes a layer off the window at once and deletes it on the next turn of the event loop, so a button
// of it may still be in the middle of its click.
void retireWidget(QWidget* widget);

} // namespace DodiZavudiApp
