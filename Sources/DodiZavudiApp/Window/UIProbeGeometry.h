#pragma once

#include <QAccessible>
#include <QJsonObject>

#include <optional>

class QWidget;

namespace DodiZavudiApp {

class DashboardWindow;

// Where things are on screen, for the UI probe: the shown page's scrolling, a widget's place and
// visibility and the point of a link inside a label. Positions are
// in global (screen) pixels, the ones real pointer input uses.
namespace UIProbeGeometry {

// Which widget a probe command means: the first visible one in widget order with that accessible
// name (or object name) and role, looked for inside `within` or every window; the last one (the
// innermost of nested ones) when `last` is true.
struct WidgetQuery {
    QString name;
    bool byObjectName = false;
    std::optional<QAccessible::Role> role;
    const QWidget* within = nullptr;
    bool last = false;
};
QWidget* find(const WidgetQuery& query);

// The page's scroll position and range, where its header ends and where the scrolled area starts.
QJsonObject pageScroll(const DashboardWindow& window);
// A visible widget found by "name" (accessible name), "objectName" or "anchor" (a page scroll anchor
// id such as "dayTable" or "dayBrief"), by name only in the page's header when "inHeader" is true and
// the last of that name in widget order when "last" is true; "found" false when there is none.
QJsonObject widget(const DashboardWindow& window, const QJsonObject& request);
// Every control of the page's header a user can reach with Tab ("controls": accessible name and
// place), with the window's place.
QJsonObject headerControls(const DashboardWindow& window);
// The middle of the first link of the label with that object name.
QJsonObject linkPoint(const QString& objectName);
// The shown page's scroll viewport and the parts of its cards it shows ("page", "cards"), in the
// pixels of a grab of the window rather than on screen.
QJsonObject cards(const DashboardWindow& window);

} // namespace UIProbeGeometry

} // namespace DodiZavudiApp
