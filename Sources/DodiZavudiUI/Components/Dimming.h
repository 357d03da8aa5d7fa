#pragma once

class QWidget;

namespace DodiZavudiUI {

// Draws the widget at half opacity while the store is busy, fully otherwise.
void setDimmed(QWidget* widget, bool dimmed);
bool isDimmed(const QWidget* widget);

} // namespace DodiZavudiUI
