#pragma once

#include "BramwickTokens/TokenColor.h"
#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"

#include <QColor>
#include <QHash>
#include <QStringList>

namespace DodiZavudiUI {

using BramwickTokens::ColorScheme;
using DodiZavudiKit::SurfaceChoice;

// The dashboard's own colours: one palette for light, one for dark and one per dark window surface.
// Views read it from their environment and derive shades as a palette colour at an opacity.
struct DashboardPalette {
    QColor bg, card, card2, border, text, muted, hover, line, panel, danger, accent, accentSoft, axis, well, heatBand,
        cursor, warnBg, warnBorder, warnText, route, tip, thumb, inkBase;
    double headShadowOpacity = 0;
    double shadowOpacity = 0;

    static const DashboardPalette& light();
    static const DashboardPalette& dark();
    static const DashboardPalette& neutral();
    static const DashboardPalette& graphite();
    static const DashboardPalette& clear();
    static const DashboardPalette& resolve(ColorScheme scheme, SurfaceChoice surface);

    // Darkest first, per tone name.
    static const QHash<QString, QStringList>& heatSteps();
    QColor heatStep(const QString& tone, qint64 level) const;
    QColor ink(double opacity) const;

    static const QColor& markerFill();
    static const QColor& markerStroke();
    static const QColor& shadowBase();
    static const QColor& scrim();
    static const QColor& scrimStrong();
    static const QColor& recordGold();

    bool operator==(const DashboardPalette&) const = default;
};

// A colour at an opacity multiplied into its own alpha.
QColor withOpacity(QColor color, double opacity);

QColor tone(DodiZavudiKit::KPIGroup group);

namespace DashboardSymbol {
// The symbol of a chart card's icon ("moon", "steps", "flame", "body", "pulse"); empty for others.
QString chart(const QString& icon);
} // namespace DashboardSymbol

} // namespace DodiZavudiUI
