/*
 * Draws one chart tab as a widget and lets pointer, keyboard and accessibility clients pick a
 * point on it. Hover and keyboard cursor are kept apart and combined when asked for, with hover
 * first for the tooltip; changes to either go through cursorChanged, which reports, places the
 * tooltip and repaints. Areas, bars and lines are drawn through three caches, while rules, dots,
 * ticks and the tooltip are painted directly each time. Two animations, started once when a tab is
 * first visible, reveal the marks. A focus window narrows the x domain only while it matches the
 * tab's point count.
 */
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"

#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Chart/ChartDescription.h"
#include "DodiZavudiKit/Chart/ChartMotion.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartAnimation.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChartAccessible.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartKeyboardAccess;
using DodiZavudiKit::ChartKeyboardCursor;
using DodiZavudiKit::ChartMotion;

namespace {

using Style = SeriesChartStyle;

// The x ticks of a chart: the tab's own, or those of the window.
struct Tick {
    qint64 index = 0;
    QString text;
    DodiZavudiKit::ChartTickAnchor anchor = DodiZavudiKit::ChartTickAnchor::middle;
};

StrokeStyle rule(const QColor& color) { return {.color = color, .width = Style::ruleWidth}; }

} // namespace

SeriesChart::SeriesChart(ChartTab tab, SeriesChartOptions options, QWidget* parent)
    : QWidget(parent), m_tab(std::move(tab)), m_options(std::move(options)), m_tooltip([this] { update(); })
{
    installSeriesChartAccessible();
    m_reveal.setOnStep([this] { update(); });
    // Single shot: when the window has been still for the interval, the timeout brings one more
    // repaint, which places the layers exactly.
    m_windowMoving.setSingleShot(true);
    m_windowMoving.setInterval(Style::windowSettles);
    connect(&m_windowMoving, &QTimer::timeout, this, [this] { update(); });
    m_bars.setOnStep([this] { update(); });
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_options.title);
    // The fixed vertical policy ties the height to sizeHint, which is why setHeight has to call
    // updateGeometry.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

SeriesChart::~SeriesChart() = default;

void SeriesChart::setTab(ChartTab tab)
{
    if (tab == m_tab)
        return;
    // Compared before the move below overwrites the old id. New data under the same id replaces
    // the points without playing the reveal again.
    const bool fresh = tab.id != m_tab.id;
    m_tab = std::move(tab);
    // The index belonged to the old points and may lie beyond the new ones.
    m_hover.hoverIndex.reset();
    // A hidden chart leaves its reveal to showEvent, so the animation isn't spent unseen.
    if (fresh && isVisible())
        startReveal();
    // Its points are read afresh; the summary is the one text of the chart itself that follows them.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    cursorChanged();
}

void SeriesChart::setHeight(double height)
{
    if (height == m_options.height)
        return;
    m_options.height = height;
    updateGeometry();
    placeTooltip();
    update();
}

void SeriesChart::setSelectedDay(std::optional<QString> day)
{
    m_options.selectedDay = std::move(day);
    update();
}

void SeriesChart::setWindow(std::optional<FocusRange> window)
{
    // Must be compared before the assignment. Each further change restarts the timer, so it runs
    // out only after the last one.
    if (window != m_options.window)
        m_windowMoving.start();
    m_options.window = window;
    cursorChanged();
}

std::optional<FocusRange> SeriesChart::honouredWindow() const
{
    const auto& window = m_options.window;
    // A window counted for 90 points is ignored on a tab of 30, whose indices it would not fit;
    // the chart then shows its full domain.
    if (window && window->count > 0 && window->count == m_tab.pointCount())
        return window;
    return std::nullopt;
}

double SeriesChart::plotHeight() const
{
    return std::max(m_options.height - Style::insetTop - Style::insetBottom - Style::tickRow, 0.0);
}

QRectF SeriesChart::plotRect() const
{
    return {Style::insetSide, Style::insetTop, std::max(width() - 2 * Style::insetSide, 0.0), plotHeight()};
}

ChartHoverLayer SeriesChart::hoverLayer() const { return {m_tab, honouredWindow(), plotRect().width(), plotHeight()}; }

QList<qint64> SeriesChart::validIndices() const { return ChartKeyboardAccess::validIndices(m_tab.points.size()); }

std::optional<DodiZavudiKit::ChartIndexRange> SeriesChart::cursorRange() const
{
    if (const auto window = honouredWindow())
        return DodiZavudiKit::ChartIndexRange{window->lower, window->upper};
    return std::nullopt;
}

std::optional<qint64> SeriesChart::keyboardIndex() const
{
    if (!m_cursor.tooltipShown)
        return std::nullopt; // spares listing the valid indices on every paint
    const auto shown = m_cursor.shownIndex(validIndices(), cursorRange());
    // Bounds the cursor's index by the current points, since callers use the result to index them.
    if (shown && *shown >= 0 && *shown < m_tab.points.size())
        return shown;
    return std::nullopt;
}

std::optional<qint64> SeriesChart::activeIndex() const
{
    return ChartKeyboardAccess::activeIndex(m_hover.hoverIndex, keyboardIndex());
}

// Between animations the progress follows the revealed tab, so a chart painted before it is shown
// (or under reduce motion) is drawn as it should be.
double SeriesChart::revealProgress() const
{
    if (m_reveal.isRunning())
        return m_reveal.value();
    return ChartMotion::revealProgress(m_revealedTab, m_tab.id, m_reveal.clock().instant());
}

// Follows the same rule as revealProgress but on the bars' own animation, which has a separate
// duration.
double SeriesChart::barProgress() const
{
    if (m_bars.isRunning())
        return m_bars.value();
    return ChartMotion::revealProgress(m_revealedTab, m_tab.id, m_bars.clock().instant());
}

int SeriesChart::layerRebuilds() const { return m_areas.rebuilds() + m_barLayer.rebuilds() + m_lines.rebuilds(); }

QList<SeriesChart::ActiveDot> SeriesChart::activeDots(const ChartTab& tab, std::optional<qint64> index,
                                                      const QColor& muted)
{
    QList<ActiveDot> dots;
    if (!index)
        return dots;
    // One hidden series switches the whole tab: the dots then sit on the hidden series, with the
    // banded radius, and the visible ones get none. Otherwise visible areas and lines carry them
    // and bars have none.
    const bool banded = std::any_of(tab.series.begin(), tab.series.end(), [](const auto& s) { return s.hidden; });
    for (const ChartSeries& item : tab.series) {
        // Series may be shorter than the points or have gaps, so a missing value skips that
        // series' dot and leaves the others.
        if (item.isReference() || *index < 0 || *index >= item.values.size() || !item.values[*index])
            continue;
        const bool drawsDot =
            banded ? item.hidden
                   : !item.hidden && (item.kind == ChartSeriesKind::area || item.kind == ChartSeriesKind::line);
        if (drawsDot)
            dots.append({item.key, *index, *item.values[*index], coreColor(item.color, muted),
                         banded ? Style::bandedDotRadius : Style::dotRadius});
    }
    return dots;
}

double SeriesChart::keyboardAnchorY(qint64 index) const
{
    QList<std::optional<double>> values;
    for (const ChartSeries& item : m_tab.series)
        if (!item.isReference())
            values.append(index >= 0 && index < item.values.size() ? item.values[index] : std::nullopt);
    // The fraction is scaled to the plot: 0.25 of a plot 200 high is 50 below its top inset.
    // Without a finite fraction, the anchor falls back to about the middle of the chart.
    const auto fraction = ChartKeyboardAccess::anchorFraction(values, m_tab.yDomain);
    if (fraction && std::isfinite(*fraction))
        return plotHeight() * *fraction + Style::insetTop;
    return (m_options.height + Style::insetTop) * 0.5;
}

// Rounded up so that a fractional height isn't cut: 180.5 asks for 181.
QSize SeriesChart::sizeHint() const { return {Style::idealWidth, int(std::ceil(m_options.height))}; }
QSize SeriesChart::minimumSizeHint() const { return {0, int(std::ceil(m_options.height))}; }

QString SeriesChart::accessibleValue() const
{
    const auto index = activeIndex();
    return ChartKeyboardAccess::accessibilityValue(index ? std::optional(m_tab.points[*index]) : std::nullopt);
}

QString SeriesChart::accessibleSummary() const { return DodiZavudiKit::ChartDescription::of(m_tab); }

QString SeriesChart::accessiblePointText(int index) const
{
    // QList::value gives a default point for an index out of range, so a stale request from
    // outside doesn't read past the list.
    return ChartKeyboardAccess::accessibilityValue(m_tab.points.value(index));
}

QRect SeriesChart::accessiblePointRect(int index) const
{
    // At least 1, so an empty tab doesn't divide by zero below.
    const qint64 count = std::max<qint64>(1, m_tab.points.size());
    const int column = std::max(1, int(width() / count));
    // Multiplying before dividing keeps the truncation from adding up: at width 300 with 7 points,
    // the last column starts at 257, not at 6 * 42 = 252.
    return QRect(int(width() * index / count), 0, column, height());
}

std::optional<int> SeriesChart::accessibleKeyboardPoint() const
{
    const std::optional<qint64> index = keyboardIndex();
    return index ? std::optional(int(*index)) : std::nullopt;
}

void SeriesChart::startReveal()
{
    // Showing the widget again doesn't replay the reveal. Only the latest id is remembered, so
    // returning to an earlier tab does play it.
    if (m_revealedTab == m_tab.id)
        return;
    m_revealedTab = m_tab.id;
    m_reveal.start(0, 1, ChartMotion::lineReveal, chartEase());
    m_bars.start(0, 1, ChartMotion::barReveal, chartEase());
}

// Shared by real keys and accessibleAdjust, so both step through the same indices within the
// honoured window.
void SeriesChart::press(ChartKeyboardCursor::Key key)
{
    m_cursor.press(key, validIndices(), cursorRange());
    cursorChanged();
}

void SeriesChart::accessibleAdjust(int direction)
{
    if (direction == 1 || direction == -1)
        press(direction > 0 ? ChartKeyboardCursor::Key::right : ChartKeyboardCursor::Key::left);
}

// Call this after the cursor, hover, tab or window has changed, since the report and the tooltip
// read the new state.
void SeriesChart::cursorChanged()
{
    BramwickUI::reportChartCursor(this, *this);
    placeTooltip();
    update();
}

void SeriesChart::placeTooltip()
{
    // Hover takes precedence over the keyboard cursor. An index past the current points hides the
    // tooltip instead of reading them.
    const auto index = m_hover.hoverIndex ? m_hover.hoverIndex : keyboardIndex();
    if (!index || *index >= m_tab.points.size()) {
        m_tooltip.hide();
        return;
    }
    const double pointerY = m_hover.hoverIndex ? m_hover.pointerY : keyboardAnchorY(*index);
    // The size is measured from the same box that paintEvent draws, so placement and painting
    // agree.
    m_tooltip.show(hoverLayer().anchorX(*index), pointerY, ChartTooltipBox{m_tab.points[*index]}.size(), QSizeF(size()),
                   ChartMotion::shouldGlide(m_reveal.clock().instant()));
}

void SeriesChart::mouseMoveEvent(QMouseEvent* event)
{
    // Kept to tell whether the hover state changed: only then is the cursor reported to
    // accessibility, while other moves just place the tooltip again.
    const auto before = m_hover;
    if (hoverLayer().hover(m_hover, event->position()))
        m_cursor.pointerTookOver();
    if (!(before == m_hover))
        cursorChanged();
    else
        placeTooltip();
    update();
}

void SeriesChart::mousePressEvent(QMouseEvent* event)
{
    m_cursor.pointerTookOver();
    // The callback runs before cursorChanged, so whatever it sets on this chart is already
    // included in the report and the tooltip.
    if (const auto day = hoverLayer().clickedDay(event->position()); day && m_options.onSelectDay)
        m_options.onSelectDay(*day);
    cursorChanged();
    // QWidget's default ignores the press, which lets it travel on to the parent widget.
    QWidget::mousePressEvent(event);
}

void SeriesChart::leaveEvent(QEvent* event)
{
    if (m_hover.hoverIndex) {
        // With hover gone, the tooltip returns to the keyboard cursor's point if that one is still
        // shown, and hides otherwise.
        m_hover.hoverIndex.reset();
        cursorChanged();
    }
    QWidget::leaveEvent(event);
}

void SeriesChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        press(ChartKeyboardCursor::Key::left);
        break;
    case Qt::Key_Right:
        press(ChartKeyboardCursor::Key::right);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(ChartKeyboardCursor::Key::enter);
        break;
    default:
        // QWidget ignores keys it has no use for, so the parent can still act on them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SeriesChart::focusInEvent(QFocusEvent* event)
{
    m_cursor.focus(validIndices(), cursorRange());
    cursorChanged();
    // Called after the cursor has been focused and placed, so the listener finds the chart in its
    // new state.
    if (m_options.onKeyboardFocus)
        m_options.onKeyboardFocus(true);
    QWidget::focusInEvent(event);
}

void SeriesChart::focusOutEvent(QFocusEvent* event)
{
    m_cursor.blur();
    cursorChanged();
    if (m_options.onKeyboardFocus)
        m_options.onKeyboardFocus(false);
    QWidget::focusOutEvent(event);
}

void SeriesChart::showEvent(QShowEvent* event)
{
    // Also covers a tab that was set while the chart was hidden; startReveal does nothing if this
    // tab was already revealed.
    startReveal();
    QWidget::showEvent(event);
}

void SeriesChart::hideEvent(QHideEvent* event)
{
    // Sent whether or not the chart had focus, so the listener must cope with a false that follows
    // no true, or that comes twice.
    if (m_options.onKeyboardFocus)
        m_options.onKeyboardFocus(false);
    QWidget::hideEvent(event);
}

void SeriesChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTooltip();
}

void SeriesChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setFocusPolicy(isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
    QWidget::changeEvent(event);
}

void SeriesChart::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    // Everything drawn with these scales is in plot coordinates, hence the translations around the
    // backdrop and the dots. The layers receive the plot's corner as an argument, and the ticks
    // add the insets themselves.
    const ChartScales scales = seriesChartScales(m_tab, m_tab.xDomain(honouredWindow()), plot.size());
    painter.save();
    painter.translate(plot.topLeft());
    paintBackdrop(painter, scales, palette);
    painter.restore();
    paintLayers(painter, palette);
    painter.save();
    painter.translate(plot.topLeft());
    paintDots(painter, scales, palette);
    painter.restore();
    paintTicks(painter, palette);
    // Painted last so that the box covers marks and ticks. The index is checked again because the
    // tooltip's shown state is kept separately from the points.
    const auto index = m_hover.hoverIndex ? m_hover.hoverIndex : keyboardIndex();
    if (m_tooltip.shown() && index && *index < m_tab.points.size())
        ChartTooltipBox{m_tab.points[*index]}.paint(painter, m_tooltip.position(), palette);
}

void SeriesChart::paintBackdrop(QPainter& painter, const ChartScales& scales, const DashboardPalette& palette) const
{
    const double w = plotRect().width();
    const double h = plotHeight();
    if (m_tab.zeroLine && m_tab.zeroY)
        ChartMarks::horizontalRule(painter, scales.y(*m_tab.zeroY), 0, w,
                                   rule(withOpacity(palette.text, Style::zeroRuleOpacity)));
    const auto window = honouredWindow();
    // A selected day outside the window gets no rule, as its x would fall beyond the plot; both
    // ends of the window count as inside.
    if (const auto selected = m_tab.index(m_options.selectedDay);
        selected && (!window || (*selected >= window->lower && *selected <= window->upper)))
        ChartMarks::verticalRule(painter, scales.x(double(*selected)), 0, h,
                                 rule(withOpacity(palette.inkBase, Style::selectedRuleOpacity)));
    if (const auto active = activeIndex())
        ChartMarks::verticalRule(painter, scales.x(double(*active)), 0, h,
                                 rule(withOpacity(palette.inkBase, Style::activeRuleOpacity)));
    for (const ChartSeries& item : m_tab.series)
        if (item.isReference())
            paintReferenceMarks(painter, item, coreColor(item.color, palette.muted), scales, {w, h});
}

void SeriesChart::paintLayers(QPainter& painter, const DashboardPalette& palette)
{
    // Collects the kinds that will be drawn, so a tab without bars, for example, leaves the bar
    // cache alone.
    std::set<ChartSeriesKind> kinds;
    for (const ChartSeries& item : m_tab.series)
        if (!item.hidden && !item.isReference())
            kinds.insert(item.kind);
    const QRectF plot = plotRect();
    const auto layer = [&](std::set<ChartSeriesKind> drawn) {
        return SeriesLayer{m_tab, std::move(drawn), honouredWindow(), plot.width(), plot.height(), palette.muted, 1};
    };
    // The reveal uncovers areas and lines from the left, reaching the margin beyond the plot.
    const double margin = SeriesLayerCache::margin;
    // At progress 0.5 the clip covers half of the plot plus both margins, and at 1 all of it. The
    // clamp keeps an eased value outside 0 to 1 from giving a negative or oversized width. Only
    // the clip moves, so the layer handed to the cache doesn't depend on the reveal.
    const QRectF revealed(
        plot.topLeft() - QPointF(margin, margin),
        QSizeF((plot.width() + 2 * margin) * std::clamp(revealProgress(), 0.0, 1.0), plot.height() + 2 * margin));
    // A moving window shifts what was drawn to whole pixels; once it rests it is drawn where it lies.
    const auto placement =
        m_windowMoving.isActive() ? SeriesLayerCache::Placement::nearestPixel : SeriesLayerCache::Placement::exact;
    const auto masked = [&](SeriesLayerCache& cache, const SeriesLayer& drawn) {
        painter.save();
        painter.setClipRect(revealed);
        cache.draw(painter, drawn, plot.topLeft(), placement);
        painter.restore();
    };
    if (kinds.contains(ChartSeriesKind::area) || kinds.contains(ChartSeriesKind::band))
        masked(m_areas, layer({ChartSeriesKind::area, ChartSeriesKind::band}));
    // Bars grow instead of being uncovered, so no clip applies and the layer itself changes with
    // their progress. They come between areas and lines, which keeps lines on top.
    if (kinds.contains(ChartSeriesKind::bar))
        m_barLayer.draw(painter, growingBars(layer({ChartSeriesKind::bar}), barProgress()), plot.topLeft(), placement);
    if (kinds.contains(ChartSeriesKind::line))
        masked(m_lines, layer({ChartSeriesKind::line}));
}

void SeriesChart::paintDots(QPainter& painter, const ChartScales& scales, const DashboardPalette& palette) const
{
    for (const ActiveDot& dot : activeDots(m_tab, activeIndex(), palette.muted))
        ChartMarks::point(painter, scales(double(dot.index), dot.value), 2 * dot.radius, dot.color);
}

void SeriesChart::paintTicks(QPainter& painter, const DashboardPalette& palette) const
{
    QList<Tick> ticks;
    // A window brings its own ticks, chosen from the dates of all points; the tab's ticks are made
    // for the full range.
    if (const auto window = honouredWindow()) {
        QList<QString> dates;
        for (const auto& point : m_tab.points)
            dates.append(point.date);
        for (const auto& tick : window->ticks(dates))
            ticks.append({tick.index, tick.text, tick.anchor});
    } else {
        for (const auto& tick : m_tab.xTicks)
            ticks.append({tick.index, tick.text, tick.anchor});
    }
    const auto domain = m_tab.xDomain(honouredWindow());
    const double plotWidth = plotRect().width();
    const QFont font = BramwickUICore::systemFont(Style::tickSize, QFont::Normal);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(palette.axis);
    const double top = Style::insetTop + plotHeight() + Style::tickTop;
    for (const Tick& tick : ticks) {
        // With a domain of 10 to 20 and a plot 300 wide, tick 15 lands 150 right of the side
        // inset.
        const double x =
            Style::insetSide + (double(tick.index) - domain.lower) / (domain.upper - domain.lower) * plotWidth;
        // A domain of zero width divides by zero; the resulting NaN or infinity drops the tick.
        if (!std::isfinite(x))
            continue;
        const double width = BramwickUI::CachedText::advance(font, tick.text);
        // The start anchor keeps this value, with the text beginning at the tick.
        double left = x;
        if (tick.anchor == DodiZavudiKit::ChartTickAnchor::middle)
            left = x - width / 2;
        else if (tick.anchor == DodiZavudiKit::ChartTickAnchor::end)
            left = x - width;
        // One pixel more than the measured advance leaves room for rounding at the text's right
        // edge.
        BramwickUI::CachedText::draw(painter, QRectF(left, top, width + 1, metrics.height()),
                                     Qt::AlignLeft | Qt::TextSingleLine, tick.text);
    }
}

} // namespace DodiZavudiUI
