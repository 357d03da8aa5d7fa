/*
 * Shows a chart's legend as small widgets in wrapping lines, each painting a swatch and a name on
 * one line. The public constructors turn three kinds of model item into one list of entries and
 * end in setContent, which rebuilds the widgets when something changed. An entry widget does not
 * store its swatch: it calls back into the legend's mark() whenever it is measured or painted, so
 * the palette is looked up afresh each time. LegendMark decides the swatch's size, colour and
 * shape.
 */
#include "DodiZavudiUI/Components/ChartLegend.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Text/CachedText.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using DodiZavudiKit::ChartMarkKind;

namespace {

QFont legendFont() { return BramwickUICore::systemFont(ChartLegendStyle::textSize, QFont::Normal); }

// One entry (or the note without a mark): its text on one line, shortened when given less width.
class LegendEntry : public QWidget {
public:
    // The callback may return nothing, as it does for the note; the text then starts at the left
    // edge with no gap.
    LegendEntry(std::function<std::optional<LegendMark>()> mark, QString text, double opacity)
        : m_mark(std::move(mark)), m_text(std::move(text)), m_opacity(opacity)
    {
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Swatch, gap and text are added up and rounded up, so that a lost fraction does not shorten
    // the text: a bar swatch with a text 50.2 wide gives 13 + 5.6 + 50.2 = 68.8, hence 69.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(legendFont());
        const std::optional<LegendMark> mark = m_mark();
        const double markWidth = mark ? mark->frame().width() + ChartLegendStyle::markGap : 0;
        const double height = std::max(metrics.height(), mark ? mark->frame().height() : 0.0);
        return QSize(int(std::ceil(markWidth + metrics.horizontalAdvance(m_text))), int(std::ceil(height)));
    }
    // The zero width lets a layout squeeze the entry below its text, which paintEvent then elides;
    // the height is kept.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_opacity);
        double x = 0;
        if (const std::optional<LegendMark> mark = m_mark()) {
            const QSizeF frame = mark->frame();
            mark->paint(painter, QPointF(frame.width() / 2, height() / 2.0));
            x = frame.width() + ChartLegendStyle::markGap;
        }
        const QFont font = legendFont();
        painter.setFont(font);
        painter.setPen(paletteOf(this).muted);
        const QRectF area(x, 0, width() - x, height());
        // Shortening lays the text out afresh at every paint, and most entries fit.
        const bool fits = BramwickUI::CachedText::advance(font, m_text) <= area.width();
        BramwickUI::CachedText::draw(painter, area, Qt::AlignLeft | Qt::AlignVCenter,
                                     fits ? m_text
                                          : QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, area.width()));
    }

private:
    std::function<std::optional<LegendMark>()> m_mark;
    QString m_text;
    double m_opacity;
};

} // namespace

QSizeF LegendMark::frame() const
{
    switch (kind) {
    case ChartMarkKind::area:
    case ChartMarkKind::line:
        return ChartLegendStyle::lineMark;
    case ChartMarkKind::bar:
        return ChartLegendStyle::barMark;
    case ChartMarkKind::band:
        return ChartLegendStyle::bandMark;
    }
    // Reached only with a kind outside the cases above, which then gets the line swatch.
    return ChartLegendStyle::lineMark;
}

QColor LegendMark::drawnColor() const
{
    return kind == ChartMarkKind::band ? withOpacity(color, ChartLegendStyle::bandOpacity) : color;
}

void LegendMark::paint(QPainter& painter, const QPointF& center) const
{
    const QSizeF size = frame();
    const QRectF rect(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
    const QColor drawn = drawnColor();
    if (kind == ChartMarkKind::area || kind == ChartMarkKind::line)
        painter.fillRect(rect, drawn);
    else if (kind == ChartMarkKind::bar && hollow)
        BramwickUI::Painting::strokeInside(painter, Shape::rounded(ChartLegendStyle::markRadius), rect,
                                           ChartLegendStyle::hollowLineWidth, drawn);
    else
        painter.fillPath(Shape::rounded(ChartLegendStyle::markRadius).path(rect), drawn);
}

ChartLegend::ChartLegend(QList<Entry> entries, std::optional<QString> note, Style style, QWidget* parent)
    : QWidget(parent), m_style(style)
{
    // The layout has to exist before setContent runs, which reads its item count and adds to it.
    new FlowLayout(ChartLegendStyle::entrySpacing, ChartLegendStyle::lineSpacing, true, this);
    layout()->setContentsMargins(0, BramwickUI::wholePoints(ChartLegendStyle::topMargin), 0, 0);
    setContent(std::move(entries), std::move(note));
}

ChartLegend::ChartLegend(const QList<DodiZavudiKit::ChartLegendItem>& items, std::optional<QString> note,
                         QWidget* parent)
    : ChartLegend(
          [&] {
              QList<Entry> entries;
              for (const auto& item : items)
                  entries.append({item.name, item.color, item.kind});
              return entries;
          }(),
          std::move(note), Style::standard, parent)
{
}

ChartLegend::ChartLegend(const QList<DodiZavudiKit::SportChartView::LegendItem>& items, Style style, QWidget* parent)
    : ChartLegend(
          [&] {
              QList<Entry> entries;
              // The legend item's kind is reduced to two swatches: line stays a line, and every
              // other kind becomes a bar.
              for (const auto& item : items)
                  entries.append({item.name, item.color,
                                  item.kind == DodiZavudiKit::SportChartView::Kind::line ? ChartMarkKind::line
                                                                                         : ChartMarkKind::bar});
              return entries;
          }(),
          std::nullopt, style, parent)
{
}

ChartLegend::ChartLegend(const QList<DodiZavudiKit::GradeProfileView::LegendItem>& grade, QWidget* parent)
    : ChartLegend(
          [&] {
              QList<Entry> entries;
              for (const auto& item : grade)
                  entries.append({item.name, item.color, ChartMarkKind::bar});
              return entries;
          }(),
          std::nullopt, Style::standard, parent)
{
}

void ChartLegend::setContent(QList<Entry> entries, std::optional<QString> note)
{
    // The count keeps a new legend without entries from returning here: its empty lists equal the
    // initial members, yet it still has to reach hide() below.
    if (entries == m_entries && note == m_note && layout()->count() > 0)
        return;
    m_entries = std::move(entries);
    m_note = std::move(note);
    clearLayout(layout());
    // Without entries the note is not shown either, though note() still returns it.
    if (m_entries.isEmpty()) {
        hide();
        return;
    }
    // Calling show() on a widget without a parent would open it as a window of its own.
    if (parentWidget())
        show();
    // The callback holds the index rather than a colour, so m_entries and these widgets must be
    // replaced together.
    for (int i = 0; i < m_entries.size(); ++i)
        layout()->addWidget(
            new LegendEntry([this, i]() -> std::optional<LegendMark> { return mark(i); }, m_entries[i].name, 1));
    if (m_note)
        layout()->addWidget(
            new LegendEntry([] { return std::optional<LegendMark>(); }, *m_note, ChartLegendStyle::noteOpacity));
}

// The index must lie within entries(). A colour that does not parse falls back to the palette's
// muted colour, and the sport style marks every swatch hollow, which paint() heeds for bars.
LegendMark ChartLegend::mark(int index) const
{
    const Entry& entry = m_entries.at(index);
    return {entry.kind, coreColor(entry.color, paletteOf(this).muted), m_style == Style::sport};
}

} // namespace DodiZavudiUI
