/*
 * Supplies the dashboard's colours as shared palettes, each built on first request and then handed
 * out by const reference for the rest of the run. The light and dark palettes mix design tokens
 * with literal colours picked by scheme; the three surface palettes start as a copy of the dark
 * one and replace the fields their surface table defines. Callers normally enter through resolve,
 * which maps a scheme and a surface choice to one of the five. Heat colours and ink are then
 * derived from the palette instance in hand, while markers, scrims, gold and KPI tones are the
 * same for every palette.
 */
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include "BramwickTokens/FamilyTokens.h"
#include "DodiZavudiKit/Foundation/HexColor.h"
#include "DodiZavudiKit/Layout/SurfacePalettes.h"

namespace DodiZavudiUI {

namespace Tokens = BramwickTokens::FamilyTokens;
using DodiZavudiKit::HexColor;

// Takes the colour by value, so the caller's copy keeps its alpha. Repeated calls compound: an
// opaque colour passed through twice at 0.5 ends at 0.25.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

namespace {

QColor srgb(const HexColor& color)
{
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

// Text that does not parse yields the fallback instead of an invalid QColor, so a mistyped literal
// shows up as grey unless the caller names another colour.
QColor css(const QString& text, const QColor& fallback = QColor(Qt::gray))
{
    const std::optional<HexColor> parsed = HexColor::parse(text);
    return parsed ? srgb(*parsed) : fallback;
}

QColor white(double level, double opacity)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(opacity));
}
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
// Channels run from 0 to 255, unlike rgb above, which takes 0 to 1. QColor(r, g, b) starts opaque,
// so the opacity given becomes the final alpha.
QColor bytes(int r, int g, int b, double opacity = 1) { return withOpacity(QColor(r, g, b), opacity); }

DashboardPalette fromTokens(ColorScheme scheme)
{
    const auto token = [scheme](const BramwickTokens::TokenColor& color) { return color.color(scheme); };
    const bool isDark = scheme == ColorScheme::dark;
    DashboardPalette p;
    p.bg = token(Tokens::surface);
    p.card = token(Tokens::card);
    p.card2 = token(Tokens::card2);
    p.border = token(Tokens::line);
    p.text = token(Tokens::text);
    p.muted = token(Tokens::textSecondary);
    // A faint overlay, not a solid colour: level 1 is white and lightens a dark background, level
    // 0 is black and darkens a light one. heatBand and cursor work the same way.
    p.hover = white(isDark ? 1 : 0, 0.04);
    p.line = token(Tokens::line);
    p.panel = isDark ? rgb(0.122, 0.122, 0.133) : rgb(1, 1, 1);
    p.danger = token(Tokens::danger);
    p.accent = token(Tokens::accent);
    p.accentSoft = token(Tokens::accentSoft);
    // One value for both schemes, unlike the literals around it.
    p.axis = css(QStringLiteral("#7c7e82"));
    p.well = css(isDark ? QStringLiteral("#2a2a2c") : QStringLiteral("#e5e7eb"));
    p.heatBand = isDark ? white(1, 0.05) : white(0, 0.045);
    p.cursor = white(isDark ? 1 : 0, 0.28);
    p.warnBg = isDark ? rgb(0.165, 0.141, 0.086) : rgb(1, 0.969, 0.902);
    p.warnBorder = isDark ? rgb(0.361, 0.29, 0.122) : rgb(0.953, 0.827, 0.541);
    p.warnText = isDark ? rgb(0.945, 0.863, 0.651) : rgb(0.353, 0.263, 0.063);
    p.route = css(isDark ? QStringLiteral("#151517") : QStringLiteral("#eef0f3"));
    p.tip = isDark ? bytes(0x12, 0x12, 0x14, 0.92) : white(1, 0.94);
    p.thumb = token(Tokens::text);
    p.inkBase = token(Tokens::text);
    p.headShadowOpacity = isDark ? 0.3 : 0.07;
    p.shadowOpacity = isDark ? 0.85 : 0.18;
    return p;
}

// The dark palette with the surface's own colours wherever its table has one.
DashboardPalette surface(SurfaceChoice choice)
{
    // A copy, so the overrides below leave the shared dark palette untouched. Calling dark() here
    // also builds it first if nobody has asked for it yet.
    DashboardPalette p = DashboardPalette::dark();
    // Pairs each overridable field with its key in the surface table. Fields not listed, such as
    // accent, the warning colours and inkBase, keep their dark values on every surface, so a
    // surface's own text colour does not alter what ink() returns.
    const std::pair<QColor DashboardPalette::*, const char*> fields[] = {
        {&DashboardPalette::bg, "--hd-bg"},        {&DashboardPalette::card, "--hd-card"},
        {&DashboardPalette::card2, "--hd-card-2"}, {&DashboardPalette::border, "--hd-border"},
        {&DashboardPalette::text, "--hd-text"},    {&DashboardPalette::muted, "--hd-muted"},
        {&DashboardPalette::line, "--hd-line"},    {&DashboardPalette::panel, "--hd-panel"},
        {&DashboardPalette::well, "--hd-well"},    {&DashboardPalette::route, "--hd-route"},
        {&DashboardPalette::thumb, "--hd-thumb"},
    };
    for (const auto& [field, key] : fields)
        if (const std::optional<HexColor> color =
                DodiZavudiKit::SurfacePalettes::color(choice, QString::fromLatin1(key)))
            p.*field = srgb(*color);
    return p;
}

} // namespace

const DashboardPalette& DashboardPalette::light()
{
    static const DashboardPalette palette = fromTokens(ColorScheme::light);
    return palette;
}

const DashboardPalette& DashboardPalette::dark()
{
    static const DashboardPalette palette = fromTokens(ColorScheme::dark);
    return palette;
}

const DashboardPalette& DashboardPalette::neutral()
{
    static const DashboardPalette palette = surface(SurfaceChoice::neutral);
    return palette;
}

const DashboardPalette& DashboardPalette::graphite()
{
    static const DashboardPalette palette = surface(SurfaceChoice::graphite);
    return palette;
}

const DashboardPalette& DashboardPalette::clear()
{
    static const DashboardPalette palette = surface(SurfaceChoice::clear);
    return palette;
}

// The surface choice counts only in the dark scheme; any other scheme gets the light palette
// whatever was chosen.
const DashboardPalette& DashboardPalette::resolve(ColorScheme scheme, SurfaceChoice choice)
{
    if (scheme != ColorScheme::dark)
        return light();
    switch (choice) {
    case SurfaceChoice::neutral:
        return neutral();
    case SurfaceChoice::graphite:
        return graphite();
    case SurfaceChoice::clear:
        return clear();
    // A light choice under the dark scheme still gets the dark palette, because the scheme has
    // already decided.
    case SurfaceChoice::light:
    case SurfaceChoice::dark:
        return dark();
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can warn when a new choice is left unhandled.
    return dark();
}

// Each list needs four entries, because heatStep indexes it with 0 to 3 without checking its
// length.
const QHash<QString, QStringList>& DashboardPalette::heatSteps()
{
    static const QHash<QString, QStringList> steps{
        {QStringLiteral("teal"),
            {QStringLiteral("#134e4a"), QStringLiteral("#0f766e"),
                                                       QStringLiteral("#14b8a6"), QStringLiteral("#5eead4")}},
             {QStringLiteral("orange"),
                 {QStringLiteral("#3d2416"), QStringLiteral("#c2410c"),
                                                            QStringLiteral("#f97316"), QStringLiteral("#fdba74")}},
                  {QStringLiteral("green"),
                                  {QStringLiteral("#166534"), QStringLiteral("#15803d"),
                                                                             QStringLiteral("#22c55e"),
                                                                                            QStringLiteral("#86efac")}},
                  };
    return steps;
}

// Levels below 1 show the empty well and levels above 4 share the last step. For "orange", level 7
// becomes step 4, index 3, "#fdba74"; an unlisted tone at level 2 gives ink at 0.35.
QColor DashboardPalette::heatStep(const QString& toneName, qint64 level) const
{
    if (level < 1)
        return well;
    const qint64 step = std::min<qint64>(level, 4);
    const auto found = heatSteps().constFind(toneName);
    if (found == heatSteps().constEnd()) {
        static constexpr double opacities[] = {0.2, 0.35, 0.5, 0.7};
        return ink(opacities[step - 1]);
    }
    // The well also stands in for a step that fails to parse, in place of css's default grey.
    return css(found->value(step - 1), well);
}

QColor DashboardPalette::ink(double opacity) const { return withOpacity(inkBase, opacity); }

const QColor& DashboardPalette::markerFill()
{
    static const QColor color(Qt::white);
    return color;
}

const QColor& DashboardPalette::markerStroke()
{
    static const QColor color = css(QStringLiteral("#111111"), QColor(Qt::black));
    return color;
}

const QColor& DashboardPalette::shadowBase()
{
    static const QColor color(Qt::black);
    return color;
}

const QColor& DashboardPalette::scrim()
{
    static const QColor color = bytes(0x0A, 0x0C, 0x10, 0.42);
    return color;
}

const QColor& DashboardPalette::scrimStrong()
{
    static const QColor color = withOpacity(QColor(Qt::black), 0.45);
    return color;
}

const QColor& DashboardPalette::recordGold()
{
    static const QColor color = bytes(0xC9, 0x9A, 0x3C);
    return color;
}

QColor tone(DodiZavudiKit::KPIGroup group)
{
    using DodiZavudiKit::KPIGroup;
    switch (group) {
    case KPIGroup::sleep:
        return rgb(0.545, 0.486, 0.969);
    case KPIGroup::activity:
        return rgb(0.204, 0.827, 0.6);
    case KPIGroup::workout:
        return rgb(0.976, 0.451, 0.086);
    case KPIGroup::body:
        return rgb(0.22, 0.741, 0.973);
    case KPIGroup::vitals:
        return rgb(0.404, 0.91, 0.976);
    }
    // A value outside the enumerators gets the same colour as vitals.
    return rgb(0.404, 0.91, 0.976);
}

QString DashboardSymbol::chart(const QString& icon)
{
    static const QHash<QString, QString> symbols{{QStringLiteral("moon"), QStringLiteral("moon")},
                                                  {QStringLiteral("steps"), QStringLiteral("figure.walk")},
                                                   {QStringLiteral("flame"), QStringLiteral("flame")},
                                                    {QStringLiteral("body"), QStringLiteral("figure.stand")},
                                                     {QStringLiteral("pulse"), QStringLiteral("waveform.path.ecg")}};
    // The match is exact and case-sensitive, and value() returns an empty string for a missing key
    // without inserting it.
    return symbols.value(icon);
}

} // namespace DodiZavudiUI
