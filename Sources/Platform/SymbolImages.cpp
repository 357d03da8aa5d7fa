/*
 * Draws named symbols from small SVG templates kept in one table, merged on first use from the
 * entries here and four further tables. svg() fills a template's placeholders with colour and
 * stroke width and gives the finished text. paint() has that text made in black, parses it once
 * per name and weight, renders it at device resolution and then tints it; image() calls paint() on
 * a transparent picture. Unknown names are turned away before anything is drawn or cached.
 */
#include "Platform/SymbolImages.h"
#include "Platform/SymbolImagesNotices.h"
#include "Platform/SymbolImagesOnboarding.h"
#include "Platform/SymbolImagesSettings.h"
#include "Platform/SymbolImagesSports.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <map>

namespace Platform {

namespace {

// Each drawing uses {c} for the colour and {w} for the stroke width.
const std::map<QString, QString>& drawings()
{
    // Built once, on the first call, and constant afterwards; svg() works on copies of the
    // entries.
    static const std::map<QString, QString> table = [] {
        // Markup is kept in single quotes and with placeholders: {stroke} stands for the whole set
        // of stroke attributes, which in turn contains {c} and {w}. An outline without {stroke}
        // would get SVG's defaults, a black fill and no stroke.
        std::map<QString, QString> all = {
            {QStringLiteral("chevron.right"), QStringLiteral("<polyline points='7,3.5 13.5,10 7,16.5' {stroke}/>")},
             {QStringLiteral("chevron.left"), QStringLiteral("<polyline points='13,3.5 6.5,10 13,16.5' {stroke}/>")},
              {QStringLiteral("chevron.down"), QStringLiteral("<polyline points='3.5,7 10,13.5 16.5,7' {stroke}/>")},
               {QStringLiteral("chevron.up"), QStringLiteral("<polyline points='3.5,13 10,6.5 16.5,13' {stroke}/>")},
                {QStringLiteral("chevron.up.chevron.down"),
                                QStringLiteral("<polyline points='5.5,7.5 10,3 14.5,7.5' {stroke}/>"
                            "<polyline points='5.5,12.5 10,17 14.5,12.5' {stroke}/>")},
                 {QStringLiteral("magnifyingglass"),
                                 QStringLiteral("<circle cx='8.5' cy='8.5' r='5.5' {stroke}/><line x1='12.6' y1='12.6' x2='17' y2='17' {stroke}/>")},
                  // The cross is cut out of the disc: one path, even-odd filled, turned by 45 degrees.
                  {QStringLiteral("xmark.circle.fill"),
                                  QStringLiteral("<path fill-rule='evenodd' fill='{c}' transform='rotate(45 10 10)' "
                            "d='M1,10 A9,9 0 1,0 19,10 A9,9 0 1,0 1,10 Z M9,5.5 H11 V9 H14.5 V11 H11 V14.5 H9 V11 H5.5 V9 H9 Z'/>")},
                   {QStringLiteral("minus.circle"),
                       QStringLiteral("<circle cx='10' cy='10' r='8' {stroke}/><line x1='6' y1='10' x2='14' y2='10' {stroke}/>")},
                    {QStringLiteral("checkmark"), QStringLiteral("<polyline points='3.5,10.5 8,15 16.5,5' {stroke}/>")},
                     {QStringLiteral("minus"), QStringLiteral("<line x1='4' y1='10' x2='16' y2='10' {stroke}/>")},
                      {QStringLiteral("plus"),
                                      QStringLiteral("<line x1='10' y1='4' x2='10' y2='16' {stroke}/><line x1='4' y1='10' x2='16' y2='10' {stroke}/>")},
                       // The dashboard's settings button and chart icons.
                       {QStringLiteral("gearshape"),
                           QStringLiteral("<circle cx='10' cy='10' r='2.6' {stroke}/>"
                            "<path d='M8.0,3.6 L8.5,1.5 L11.5,1.5 L12.0,3.6 L13.1,4.1 L15.0,3.0 L17.0,5.0 L15.9,6.9 "
                            "L16.4,8.0 L18.5,8.5 L18.5,11.5 L16.4,12.0 L15.9,13.1 L17.0,15.0 L15.0,17.0 L13.1,15.9 L12.0,16.4 "
                            "L11.5,18.5 L8.5,18.5 L8.0,16.4 L6.9,15.9 L5.0,17.0 L3.0,15.0 L4.1,13.1 L3.6,12.0 L1.5,11.5 "
                            "L1.5,8.5 L3.6,8.0 L4.1,6.9 L3.0,5.0 L5.0,3.0 L6.9,4.1 Z' {stroke}/>")},
                        {QStringLiteral("bed.double"),
                                        QStringLiteral("<path d='M2,15.5 V5 M2,11.5 H18 V15.5 M18,11.5 V9.5 A2,2 0 0,0 16,7.5 H9.5 V11.5' {stroke}/>"
                            "<rect x='4' y='8' width='4' height='3' rx='1.2' {stroke}/>")},
                         {QStringLiteral("moon"),
                             QStringLiteral("<path d='M15.5,13.2 A6.8,6.8 0 0,1 6.8,4.5 A7.2,7.2 0 1,0 15.5,13.2 Z' {stroke}/>")},
                          {QStringLiteral("figure.walk"),
                              QStringLiteral("<circle cx='11' cy='3.4' r='1.6' {stroke}/>"
                            "<polyline points='10.2,7 8.6,12 6.2,17' {stroke}/><polyline points='8.6,12 11.4,14 12.4,17.5' {stroke}/>"
                            "<polyline points='6,10.2 7.6,7.6 10.2,7 12.2,9.6 14.6,10.4' {stroke}/>")},
                           {QStringLiteral("flame"),
                               QStringLiteral("<path d='M10,2.2 C11,5.5 15.5,8 15.5,12.6 A5.5,5.5 0 0,1 4.5,12.6 C4.5,10 5.8,8.6 7,7.4 "
                            "C7.2,9.2 8,10.2 9,10.6 C8.6,7.6 9,4.6 10,2.2 Z' {stroke}/>")},
                            {QStringLiteral("figure.stand"),
                                QStringLiteral("<circle cx='10' cy='3.4' r='1.6' {stroke}/>"
                            "<polyline points='6.4,11.5 6.8,7.2 13.2,7.2 13.6,11.5' {stroke}/>"
                            "<polyline points='8.4,7.2 8.4,17.5' {stroke}/><polyline points='11.6,7.2 11.6,17.5' {stroke}/>")},
                             {QStringLiteral("waveform.path.ecg"),
                                             QStringLiteral("<polyline points='1.5,10.5 5.5,10.5 7.2,7.5 9.2,15.5 11.6,3.5 13.4,12.5 14.6,10.5 18.5,10.5' {stroke}/>")},
                              // The tile board's and the kit shell's symbols.
                              {QStringLiteral("eye"),
                                  QStringLiteral("<path d='M1.5,10 C4,5.5 7,3.8 10,3.8 C13,3.8 16,5.5 18.5,10 C16,14.5 13,16.2 10,16.2 "
                            "C7,16.2 4,14.5 1.5,10 Z' {stroke}/><circle cx='10' cy='10' r='2.8' {stroke}/>")},
                               {QStringLiteral("eye.slash"),
                                   QStringLiteral("<path d='M1.5,10 C4,5.5 7,3.8 10,3.8 C13,3.8 16,5.5 18.5,10 C16,14.5 13,16.2 10,16.2 "
                            "C7,16.2 4,14.5 1.5,10 Z' {stroke}/><circle cx='10' cy='10' r='2.8' {stroke}/>"
                            "<line x1='3.5' y1='2.5' x2='16.5' y2='17.5' {stroke}/>")},
                                {QStringLiteral("arrow.up.left.and.arrow.down.right"),
                                                QStringLiteral("<line x1='4' y1='4' x2='16' y2='16' {stroke}/><polyline points='4,10 4,4 10,4' {stroke}/>"
                            "<polyline points='10,16 16,16 16,10' {stroke}/>")},
                                 {QStringLiteral("arrow.up.right"),
                                     QStringLiteral("<line x1='5' y1='15' x2='15' y2='5' {stroke}/><polyline points='7,5 15,5 15,13' {stroke}/>")},
                                  // The widget board's customise and reset buttons.
                                  {QStringLiteral("slider.horizontal.3"),
                                      QStringLiteral("<line x1='2.5' y1='5' x2='17.5' y2='5' {stroke}/><line x1='2.5' y1='10' x2='17.5' y2='10' {stroke}/>"
                            "<line x1='2.5' y1='15' x2='17.5' y2='15' {stroke}/><circle cx='13' cy='5' r='1.8' {stroke}/>"
                            "<circle cx='7' cy='10' r='1.8' {stroke}/><circle cx='11' cy='15' r='1.8' {stroke}/>")},
                                   {QStringLiteral("arrow.counterclockwise"),
                                       QStringLiteral("<path d='M4.6,7 A6.5,6.5 0 1,1 3.5,10.5' {stroke}/><polyline points='4,2.8 4.6,7 8.8,6.4' {stroke}/>")},
                                    {QStringLiteral("xmark"),
                                        QStringLiteral("<line x1='4.5' y1='4.5' x2='15.5' y2='15.5' {stroke}/>"
                            "<line x1='15.5' y1='4.5' x2='4.5' y2='15.5' {stroke}/>")},
                                     // The family window's sidebar toggle.
                                     {QStringLiteral("sidebar.left"),
                                         QStringLiteral("<rect x='2' y='3.5' width='16' height='13' rx='2.5' {stroke}/>"
                            "<line x1='7.5' y1='3.5' x2='7.5' y2='16.5' {stroke}/>")},
                                    };
        // insert() keeps an entry that is already there, so for a name listed twice the table here
        // wins, then sports, settings, onboarding and notices in that order. begin() and end()
        // come from two calls, which works because each function returns a reference to the same
        // static map.
        all.insert(sportSymbolDrawings().begin(), sportSymbolDrawings().end());
        all.insert(settingsSymbolDrawings().begin(), settingsSymbolDrawings().end());
        all.insert(onboardingSymbolDrawings().begin(), onboardingSymbolDrawings().end());
        all.insert(noticeSymbolDrawings().begin(), noticeSymbolDrawings().end());
        return all;
    }();
    return table;
}

// Linear between the two ends: 400 gives 1.0 + 300 * 0.0025 = 1.75 and 700 gives 2.5. Weights
// outside 100 to 900 are clamped, so 0 draws like 100 with 1.0 and 1000 like 900 with 3.0.
double strokeWidth(int fontWeight)
{
    // From a hairline at thin to a heavy bar at black, in units of the 20-unit square.
    return 1.0 + (qBound(100, fontWeight, 900) - 100) * (2.0 / 800.0);
}

} // namespace

bool SymbolImages::has(const QString& name) { return drawings().count(name) > 0; }

QStringList SymbolImages::names()
{
    // The map is ordered by key, so the list comes out sorted and without duplicates.
    QStringList list;
    for (const auto& entry : drawings())
        list.append(entry.first);
    return list;
}

// The placeholders are replaced in a fixed order, since {stroke} brings in new {c} and {w} and the
// fill step looks for a {c} that is still unreplaced.
QByteArray SymbolImages::svg(const QString& name, int fontWeight, const QColor& color)
{
    const auto found = drawings().find(name);
    if (found == drawings().end())
        return {};
    // HexRgb leaves out the alpha, which goes into the opacity attributes instead: a half
    // transparent red becomes #ff0000 with an opacity of about 0.5.
    const QString colour = color.name(QColor::HexRgb);
    const QString stroke = QStringLiteral("fill='none' stroke='{c}' stroke-width='{w}' stroke-linecap='round' "
                                          "stroke-linejoin='round' stroke-opacity='%1'")
                                              .arg(color.alphaF());
    QString body = found->second;
    body.replace(QStringLiteral("{stroke}"), stroke);
    // Matches this exact text, so a filled shape must write its colour as fill='{c}' to get the
    // opacity; the fill='none' of the stroke attributes is left alone.
    body.replace(QStringLiteral("fill='{c}'"), QStringLiteral("fill='{c}' fill-opacity='%1'").arg(color.alphaF()));
    body.replace(QStringLiteral("{w}"), QString::number(strokeWidth(fontWeight)));
    // Comes last: done earlier, it would take away the fill='{c}' that the opacity step searches
    // for.
    body.replace(QStringLiteral("{c}"), colour);
    return (QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20' width='20' height='20'>") +
                           body + QStringLiteral("</svg>")).toUtf8();
}

QImage SymbolImages::image(const QString& name, qreal pointSize, int fontWeight, const QColor& color,
                           qreal devicePixelRatio)
{
    // Rounded up to whole pixels, at least one: 13 points at a ratio of 1.5 are 19.5, so 20
    // pixels.
    const int side = qMax(1, qCeil(pointSize * devicePixelRatio));
    if (!has(name))
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    // The logical size is taken back from the rounded pixels, 20 / 1.5 = 13.33 rather than 13, so
    // the symbol fills the picture to its edge.
    paint(painter, QRectF(0, 0, side / devicePixelRatio, side / devicePixelRatio), name, fontWeight, color);
    return image;
}

void SymbolImages::paint(QPainter& painter, const QRectF& rect, const QString& name, int fontWeight,
                         const QColor& color)
{
    // Checked before the cache is touched, as the lookup below would add an entry for an unknown
    // name.
    if (!has(name))
        return;
    // One parsed renderer per drawing and weight, drawn in black and tinted, so colour changes (hover
    // fades) do not grow the cache.
    static QHash<QPair<QString, int>, QSvgRenderer*> renderers;
    // A reference into the hash: operator[] adds a null pointer for a new key, and the assignment
    // below fills that slot. Nothing may be inserted in between, since that can move the entries.
    QSvgRenderer*& renderer = renderers[{name, fontWeight}];
    if (!renderer)
        renderer = new QSvgRenderer(svg(name, fontWeight, Qt::black));
    // The shorter side decides: a 30 by 20 rect gives a 20 unit square starting 5 units in,
    // rendered at 40 pixels when the ratio is 2.
    const qreal side = qMin(rect.width(), rect.height());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int pixels = qMax(1, qCeil(side * ratio));
    QImage tinted(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        // Has a block of its own so that it ends before tinted is drawn below.
        QPainter inner(&tinted);
        inner.setRenderHint(QPainter::Antialiasing);
        renderer->render(&inner, QRectF(0, 0, pixels, pixels));
        // SourceIn keeps the coverage already drawn and swaps the black for the new colour,
        // multiplying the alphas: a half covered edge pixel in a half transparent colour ends at a
        // quarter. As the drawing is opaque until then, crossing strokes do not show as darker
        // spots.
        inner.setCompositionMode(QPainter::CompositionMode_SourceIn);
        inner.fillRect(tinted.rect(), color);
    }
    painter.drawImage(QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side), tinted);
}

} // namespace Platform
