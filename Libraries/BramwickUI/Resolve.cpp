/*
 * Turns appearance-dependent colours into the concrete ones a widget paints with. A ColorSource
 * first yields its dynamic colour, fixed or picked from the widget's theme, and appearanceOf()
 * then decides which variant applies. Nothing is kept between calls, so a repaint is enough to
 * pick up a change.
 */
#include "BramwickUI/Resolve.h"

#include "BramwickUI/Environment.h"
#include "Platform/Appearance.h"

#include <QApplication>
#include <QWidget>

namespace BramwickUI {

DrawingAppearance appearanceOf(const QWidget* widget)
{
    Platform::AppearanceState state = Platform::Appearance::shared().state();
    if (const auto scheme = Environment::of(widget).colorScheme())
        state.dark = *scheme == BramwickTokens::ColorScheme::dark;
    return BramwickUICore::drawingAppearance(state);
}

QColor resolved(const DynamicColor& color, const QWidget* widget) { return color.resolved(appearanceOf(widget)); }

ColorSource ColorSource::themed(std::function<DynamicColor(const BramwickTheme&)> pick)
{
    ColorSource source;
    source.fromTheme = std::move(pick);
    return source;
}

DynamicColor ColorSource::in(const QWidget* widget) const
{
    // The theme function wins when it is set; the fixed colour counts only without one.
    return fromTheme ? fromTheme(Environment::of(widget).bramwickTheme()) : color;
}

QColor ColorSource::resolvedIn(const QWidget* widget) const { return resolved(in(widget), widget); }

void repaintAllWindows()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        top->update();
}

void repaintOnAppearanceChange()
{
    static bool connected = false;
    if (connected)
        return;
    // Repeated calls must not connect again, or one change would run the repaint once per
    // connection.
    connected = true;
    auto& appearance = Platform::Appearance::shared();
    QObject::connect(&appearance, &Platform::Appearance::darkChanged, &appearance, [] { repaintAllWindows(); });
    QObject::connect(&appearance, &Platform::Appearance::highContrastChanged, &appearance, [] { repaintAllWindows(); });
}

} // namespace BramwickUI
