/*
 * Lays out a row of text and symbol runs and paints them at one common scale worked out from the
 * widget's current width. widthAt() measures the row at a scale, scale() compares the full-size
 * width with the room there is, and firstText() cuts the first run when even the smallest scale is
 * too wide. The scale is worked out anew for each paint, so a resize needs no extra step.
 */
#include "DodiZavudiUI/Dashboard/Workout/FittedLine.h"

#include "BramwickUI/Text/TextRun.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/SymbolImages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

FittedLine::FittedLine(QList<FittedRun> runs, double minimumScale, double spacing, QWidget* parent)
    : QWidget(parent), m_runs(std::move(runs)), m_minimumScale(minimumScale), m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QStringList texts;
    for (const FittedRun& run : m_runs)
        if (!run.text.isEmpty())
            texts.append(run.text);
    setAccessibleName(texts.join(QLatin1Char(' ')));
}

double FittedLine::scale(double natural, double available, double minimumScale)
{
    // A row of no width returns 1 before the division. With 200 needed, 150 there and a minimum of
    // 0.8, the ratio 0.75 is raised to 0.8 and the first run has to be cut.
    if (natural <= 0 || available >= natural)
        return 1;
    return std::max(minimumScale, available / natural);
}

QFont FittedLine::scaled(const QFont& font, double factor)
{
    QFont made = font;
    // Needs a font sized in points, as pointSizeF() is -1 for one sized in pixels.
    made.setPointSizeF(font.pointSizeF() * factor);
    return made;
}

double FittedLine::runWidth(const FittedRun& run, double factor) const
{
    const QFont font = scaled(run.font, factor);
    if (!run.symbol.isEmpty())
        return font.pointSizeF();
    return BramwickUI::TextRun::advance(font, run.text, run.tabular);
}

double FittedLine::widthAt(double factor) const
{
    double total = 0;
    for (qsizetype i = 0; i < m_runs.size(); ++i)
        total += runWidth(m_runs[i], factor) + (i > 0 ? m_spacing * factor : 0);
    return total;
}

double FittedLine::naturalWidth() const { return widthAt(1); }

QString FittedLine::firstText(double factor) const
{
    if (m_runs.isEmpty())
        return {};
    const FittedRun& first = m_runs.front();
    // The other runs and the spacing keep their room: in a width of 100 with 40 for them, the
    // first run gets 60.
    const double others = widthAt(factor) - runWidth(first, factor);
    return BramwickUI::TextRun::elided(scaled(first.font, factor), first.text, width() - others, first.tabular);
}

QString FittedLine::shownText() const { return firstText(currentScale()); }

QSize FittedLine::sizeHint() const
{
    // Measured at full size, so shrinking the text does not change the widget's height.
    double height = 0;
    for (const FittedRun& run : m_runs)
        height = std::max(height, QFontMetricsF(run.font).height());
    return QSize(int(std::ceil(naturalWidth())), int(std::ceil(height)));
}

QSize FittedLine::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void FittedLine::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    const double factor = currentScale();
    double ascent = 0;
    for (const FittedRun& run : m_runs)
        ascent = std::max(ascent, QFontMetricsF(run.font).ascent());
    // Shrunk text stays on the line's baseline, as a shrunk label does.
    const double baseline = (height() - sizeHint().height()) / 2.0 + ascent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double x = 0;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const FittedRun& run = m_runs[i];
        const QFont font = scaled(run.font, factor);
        if (i > 0)
            x += m_spacing * factor;
        if (!run.symbol.isEmpty()) {
            const double side = font.pointSizeF();
            // centred on the middle of the capitals, as a symbol in a line of text sits
            const double top = baseline - QFontMetricsF(font).capHeight() / 2 - side / 2;
            Platform::SymbolImages::paint(painter, QRectF(x, top, side, side), run.symbol, font.weight(),
                                          palette.*run.color);
            x += side;
            continue;
        }
        // Only the first run is cut, and x then moves on by the cut text's width, so the next run
        // follows the ellipsis.
        const QString text = i == 0 ? firstText(factor) : run.text;
        painter.setPen(palette.*run.color);
        BramwickUI::TextRun::draw(painter, font, QPointF(x, baseline), text, run.tabular);
        x += BramwickUI::TextRun::advance(font, text, run.tabular);
    }
}

} // namespace DodiZavudiUI
