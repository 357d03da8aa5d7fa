#pragma once

#include "BramwickUI/Environment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardSurfaceHooks.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardWidthClass.h"

#include <QSizeF>

#include <functional>

namespace DodiZavudiUI {

using BramwickUI::Environment;
using BramwickUI::EnvironmentKey;

// The dashboard's environment values; a widget outside any dashboard root sees the defaults.
namespace DashboardKeys {
extern const EnvironmentKey<DashboardPalette> dashboardPalette;
extern const EnvironmentKey<SurfaceChoice> surfaceChoice;
extern const EnvironmentKey<DashboardWidthClass> dashboardWidthClass;
extern const EnvironmentKey<SurfaceHooksRef> dashboardSurfaceHooks;
extern const EnvironmentKey<QSizeF> pageViewportSize;
extern const EnvironmentKey<double> pageViewportTopInset;
extern const EnvironmentKey<double> stickyHeaderHeight;
extern const EnvironmentKey<double> seriesChartHeight;
extern const EnvironmentKey<bool> announcementsArmed;
} // namespace DashboardKeys

inline DashboardPalette paletteOf(const QWidget* widget)
{
    return Environment::of(widget).value(DashboardKeys::dashboardPalette);
}
inline SurfaceHooksRef hooksOf(const QWidget* widget)
{
    return Environment::of(widget).value(DashboardKeys::dashboardSurfaceHooks);
}

// Calls `changed` whenever the dashboard palette seen at `widget` changes, in place of the watch kept in
// `watch`. The environment is the one found now: watch again as the widget is shown, when it hangs
// where it paints.
void watchPalette(QWidget* widget, QMetaObject::Connection& watch, std::function<void()> changed);

// Resolves the palette from the colour scheme and the surface choice seen at the widget, writes it
// into the widget's environment and resolves again whenever either changes.
void installDashboardPaletteRoot(QWidget* root);

// The top of a dashboard: the width class from the measured width, and the palette root. Widgets go
// into its layout.
class DashboardRoot : public QWidget {
    Q_OBJECT

public:
    explicit DashboardRoot(QWidget* content, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace DodiZavudiUI
