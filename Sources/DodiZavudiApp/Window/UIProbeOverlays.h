#pragma once

#include <QJsonObject>

class QWidget;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiApp {

// What the probe's "overlays" command reports of a window: the open info popup, the modals shown,
// the training level, every visible (i) button with its screen rectangle and whether the control
// around it is drawn pressed, and which controls are drawn pressed.
QJsonObject overlayState(const QWidget& window, const DodiZavudiKit::DashboardStore* dashboard);

// The widget's rectangle in screen coordinates, as x, y, width and height.
QJsonObject screenRect(const QWidget& widget);

} // namespace DodiZavudiApp
