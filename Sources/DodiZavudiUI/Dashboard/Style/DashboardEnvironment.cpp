/*
 * Defines the dashboard's environment keys with their defaults and keeps the palette and width
 * class up to date. A palette root resolves its palette from the colour scheme and surface choice
 * seen at it and writes the result into its own environment, where paletteOf finds it. It does so
 * on installation, when it is reparented or shown, and when the platform's appearance or either
 * input changes. DashboardRoot installs such a root on itself and sets the width class again at
 * each resize.
 */
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include "Platform/Appearance.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace DashboardKeys {
const EnvironmentKey<DashboardPalette> dashboardPalette{"dashboardPalette", [] { return DashboardPalette::light(); }};
const EnvironmentKey<SurfaceChoice> surfaceChoice{"surfaceChoice", [] { return SurfaceChoice::dark; }};
const EnvironmentKey<DashboardWidthClass> dashboardWidthClass{"dashboardWidthClass",
                                                              [] { return DashboardWidthClass::regular; }};
const EnvironmentKey<SurfaceHooksRef> dashboardSurfaceHooks{"dashboardSurfaceHooks", [] { return SurfaceHooksRef(); }};
const EnvironmentKey<QSizeF> pageViewportSize{"pageViewportSize", [] { return QSizeF(0, 0); }};
const EnvironmentKey<double> pageViewportTopInset{"pageViewportTopInset", [] { return 0.0; }};
const EnvironmentKey<double> stickyHeaderHeight{"stickyHeaderHeight", [] { return 0.0; }};
const EnvironmentKey<double> seriesChartHeight{"seriesChartHeight", [] { return 252.0; }};
const EnvironmentKey<bool> announcementsArmed{"announcementsArmed", [] { return false; }};
} // namespace DashboardKeys

namespace {

// A scheme asked for in the environment wins over the platform's, so a dashboard set to light
// stays light when the platform turns dark.
ColorScheme schemeAt(const QWidget* widget)
{
    if (const std::optional<ColorScheme> asked = Environment::of(widget).colorScheme())
        return *asked;
    return Platform::Appearance::shared().dark() ? ColorScheme::dark : ColorScheme::light;
}

void resolvePalette(QWidget* root)
{
    Environment& environment = Environment::install(root);
    environment.set(DashboardKeys::dashboardPalette,
                    DashboardPalette::resolve(schemeAt(root), environment.value(DashboardKeys::surfaceChoice)));
}

} // namespace

namespace {

// A root built before it is placed resolves again once it has its parent's surface and scheme, and
// when shown: a root placed with the widget holding it learns of no new parent, and a surface its new
// ancestors already held before it came is no change it hears of.
class PaletteRootWatch : public QObject {
public:
    // As a child of the root the watch is deleted with it, and parent() names the widget it
    // filters.
    explicit PaletteRootWatch(QWidget* root) : QObject(root) { root->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ParentChange once the new parent is set, so the lookup already sees the new
        // ancestors.
        if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && watched == parent())
            resolvePalette(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void watchPalette(QWidget* widget, QMetaObject::Connection& watch, std::function<void()> changed)
{
    // Dropping the old connection first keeps a repeated call from stacking handlers; on the first
    // call the empty connection makes this a no-op.
    QObject::disconnect(watch);
    watch = QObject::connect(&Environment::of(widget), &Environment::valueChanged, widget,
                             [changed = std::move(changed)](const QByteArray& name) {
                                 // The signal reports every value by name, so changes to other
                                 // keys are passed over.
                                 if (name == DashboardKeys::dashboardPalette.name)
                                     changed();
                             });
}

void installDashboardPaletteRoot(QWidget* root)
{
    new PaletteRootWatch(root);
    Environment& environment = Environment::install(root);
    resolvePalette(root);
    QObject::connect(&Platform::Appearance::shared(), &Platform::Appearance::darkChanged, root,
                     [root] { resolvePalette(root); });
    QObject::connect(&environment, &Environment::valueChanged, root, [root](const QByteArray& name) {
        // Resolving writes dashboardPalette, which raises this signal again; that name is not
        // tested for here, so the handler does not loop.
        if (name == DashboardKeys::surfaceChoice.name || name == BramwickUI::EnvironmentKeys::colorScheme.name)
            resolvePalette(root);
    });
}

DashboardRoot::DashboardRoot(QWidget* content, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    installDashboardPaletteRoot(this);
    // Until the first resize the class is the one for width 0, not the key's default of regular.
    Environment::install(this).set(DashboardKeys::dashboardWidthClass, DashboardWidthClasses::of(0));
}

void DashboardRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt delivers a pending resize before a widget is first shown, so the class matches the real
    // width by then.
    Environment::install(this).set(DashboardKeys::dashboardWidthClass,
                                   DashboardWidthClasses::of(event->size().width()));
}

} // namespace DodiZavudiUI
