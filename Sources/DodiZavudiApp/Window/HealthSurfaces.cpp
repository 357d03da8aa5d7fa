/*
 * Creates one set of dashboard surface hooks on first use and shares it by reference; its last
 * hook wraps a card's content in a HealthCardSurface with the given fill and radius.
 */
#include "DodiZavudiApp/Window/HealthSurfaces.h"

#include "DodiZavudiApp/Window/HealthCardSurface.h"

namespace DodiZavudiApp {

const DodiZavudiUI::DashboardSurfaceHooks& HealthSurfaces::hooks()
{
    static const DodiZavudiUI::DashboardSurfaceHooks hooks(
        false, QBrush(Qt::transparent), std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
        [](QWidget* content, const std::optional<QColor>& fill, double cornerRadius) -> QWidget* {
            return new HealthCardSurface(content, fill, cornerRadius);
        });
    return hooks;
}

} // namespace DodiZavudiApp
