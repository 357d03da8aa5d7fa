/*
 * Shows a night's stage band and curves with layer toggles, a scrubbing cursor with its readout,
 * and a legend. The toggles change which layers are hidden, and heights, child positions and
 * painting all follow from that set. Mouse events turn into one hover ratio from 0 to 1 across the
 * scrub area, from which the cursor, its dots and the readout are worked out at each paint. The
 * band and curves are painted through kept pixels, apart from what moves with the pointer.
 */
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"

#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

namespace {

using Style = NightCurvesStyle;

QFont legendFont() { return BramwickUICore::systemFont(Style::legendSize, QFont::Normal); }
QFont labelFont() { return BramwickUICore::systemFont(Style::labelSize, QFont::Normal); }

// How far the range labels' glyphs may reach beyond the scrub area.
constexpr double scrubReach = 4;

} // namespace

// A layer's capsule toggle: its dot and label, selected while the layer is shown.
class NightLayerToggle : public DashboardButton {
public:
    // It starts out in the selected style; the owner's relayout then sets the real state through
    // setOn.
    NightLayerToggle(const DayNightView::Layer& layer, std::function<void()> action, QWidget* parent)
        : DashboardButton(ButtonLabel::of(layer.label), CapsuleButtonStyle{true}, std::move(action), parent),
          m_color(layer.color)
    {
        setPointingHand(true);
        ringActivating(Shape::capsule());
    }

    void setOn(bool on)
    {
        // The look and the state that assistive tools read change together.
        setStyle(CapsuleButtonStyle{on});
        setAccessibleSelected(on);
    }

protected:
    // Widens the plain button by exactly the room that paintControl gives the dot and its gap.
    QSizeF visualSize() const override { return DashboardButton::visualSize() + QSizeF(Style::dot + Style::dotGap, 0); }

    void paintControl(QPainter& painter, const QRectF& rect) override
    {
        const DashboardPalette palette = paletteOf(this);
        const ButtonState state{isHovered(), isPressed(), controlEnabled()};
        // The style is the one record of the on state, so the dot cannot disagree with the
        // capsule.
        const bool on = std::get<CapsuleButtonStyle>(style()).active;
        QPainterPath capsule;
        capsule.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
        painter.fillPath(capsule, ButtonLook::fill(style(), state, palette));
        const double left = rect.left() + Style::toggleDotInset;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(coreColor(m_color, palette.muted), on ? 1 : Style::offDotOpacity));
        painter.drawEllipse(QRectF(left, rect.center().y() - Style::dot / 2, Style::dot, Style::dot));
        painter.setFont(ButtonLook::font(style()));
        painter.setPen(ButtonLook::textColor(style(), state, palette));
        painter.drawText(QRectF(left + Style::dot + Style::dotGap, rect.top(),
                                rect.right() - left - Style::dot - Style::dotGap, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label().text);
    }

private:
    QString m_color;
};

// Points are fractions of the rectangle, with y growing downwards: (0.5, 0.25) in a 200 by 80
// rectangle lies 100 across and 20 down. Fewer than two points give an empty path.
QPainterPath NightLineShape::path(const QRectF& rect) const
{
    QPainterPath out;
    if (points.size() < 2)
        return out;
    const auto at = [&](const DayNightView::Point& p) {
        return QPointF(rect.left() + p.x * rect.width(), rect.top() + p.y * rect.height());
    };
    out.moveTo(at(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        out.lineTo(at(points[i]));
    // For a fill, the path drops to the bottom edge below the last point and runs back to below
    // the first.
    if (closed) {
        out.lineTo(rect.left() + points.last().x * rect.width(), rect.bottom());
        out.lineTo(rect.left() + points.first().x * rect.width(), rect.bottom());
        out.closeSubpath();
    }
    return out;
}

void CrosshairPointerModifier::update(QWidget* widget, bool inside)
{
    // Remembers whether the cursor is set, so repeated moves inside or outside touch the widget
    // only when the pointer crosses the edge.
    if (inside && !m_pushed) {
        widget->setCursor(Qt::CrossCursor);
        m_pushed = true;
    } else if (!inside && m_pushed) {
        widget->unsetCursor();
        m_pushed = false;
    }
}

NightCurves::NightCurves(DayNightView view, QWidget* parent) : QWidget(parent), m_view(std::move(view))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A single layer gets no toggle. Toggles are added in the order of the layers, which relayout
    // relies on to pair them by index.
    if (m_view.layers.size() > 1)
        for (const auto& layer : m_view.layers)
            m_toggles.append(new NightLayerToggle(
                layer, [this, id = layer.id] { toggle(id); }, this));
    // A text widget, so assistive tools read it with the legend.
    if (m_view.empty)
        m_emptyText = new MutedParagraph(*m_view.empty, Style::emptyTop, this);
    relayout();
}

void NightCurves::toggle(const QString& id)
{
    // Hiding a layer can change the height, so the empty text is moved first, then the parent
    // layout is told and the widget repainted.
    m_layers.toggle(id);
    relayout();
    updateGeometry();
    update();
}

double NightCurves::togglesHeight() const
{
    double height = 0;
    for (const auto* toggle : m_toggles)
        height = std::max(height, double(toggle->sizeHint().height()));
    return height;
}

double NightCurves::scrubTop() const
{
    return togglesHeight() + (m_toggles.isEmpty() ? Style::scrubTop : Style::scrubGap);
}

double NightCurves::scrubHeight() const
{
    if (!m_layers.showsScrubArea(m_view))
        return 0;
    const bool band = m_layers.showsStages(m_view);
    const bool lines = !m_layers.visibleLines(m_view).isEmpty();
    // The gap counts only between two parts: the band alone takes bandHeight, the lines alone
    // lineAreaHeight, and both together add bandGap.
    return (band ? Style::bandHeight : 0) + (lines ? (band ? Style::bandGap : 0) + Style::lineAreaHeight : 0);
}

QRectF NightCurves::scrubArea() const
{
    // An empty rectangle contains no position, so the mouse handlers then treat the pointer as
    // outside.
    if (!m_layers.showsScrubArea(m_view))
        return {};
    return {0, scrubTop(), double(width()), scrubHeight()};
}

double NightCurves::legendTop() const
{
    return (m_layers.showsScrubArea(m_view) ? scrubTop() + scrubHeight() : togglesHeight()) + Style::legendGap;
}

double NightCurves::drawnBottom() const
{
    double bottom = m_layers.showsScrubArea(m_view) ? scrubTop() + scrubHeight() : togglesHeight();
    // The legend is painted only along with the stages, so only then does it take up height.
    if (m_layers.showsStages(m_view))
        bottom = legendTop() + QFontMetricsF(legendFont()).height();
    return bottom;
}

int NightCurves::heightForWidth(int width) const
{
    const double empty = m_emptyText ? m_emptyText->heightForWidth(width) : 0;
    // Rounded up, so that a fractional font height is not cut off at the bottom.
    return int(std::ceil(drawnBottom() + empty));
}

QSize NightCurves::sizeHint() const { return {Style::idealWidth, heightForWidth(Style::idealWidth)}; }

void NightCurves::relayout()
{
    double x = 0;
    for (qsizetype i = 0; i < m_toggles.size(); ++i) {
        auto* toggle = m_toggles[i];
        toggle->setOn(m_layers.shows(m_view.layers[i].id));
        const QSize size = toggle->sizeHint();
        // The running x stays fractional and is rounded only for placement, so rounding errors do
        // not add up along the row.
        toggle->setGeometry(int(std::round(x)), 0, size.width(), size.height());
        x += size.width() + Style::toggleSpacing;
    }
    if (m_emptyText) {
        const int top = int(std::ceil(drawnBottom()));
        m_emptyText->setGeometry(0, top, width(), m_emptyText->heightForWidth(width()));
    }
}

void NightCurves::resizeEvent(QResizeEvent* event)
{
    m_measuredWidth = width();
    relayout();
    QWidget::resizeEvent(event);
}

// Turns an x within the scrub area into a ratio and repaints only when it changes. At a width of
// 400, x = 100 gives 0.25, while -30 gives 0 and 500 gives 1, as happens when a drag leaves the
// area. The negated test sends NaN to 0 too.
void NightCurves::setHover(double x)
{
    const double w = m_measuredWidth;
    // With a width of 1 or less there is nothing sensible to divide by, so x itself is clamped.
    double ratio = w > 1 ? x / w : x;
    ratio = !(ratio > 0) ? 0 : std::min(ratio, 1.0);
    if (m_hover != ratio) {
        m_hover = ratio;
        update();
    }
}

void NightCurves::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF area = scrubArea();
    const bool inside = area.contains(event->position());
    m_crosshair.update(this, inside);
    // A drag keeps scrubbing outside the area, above or below it as well; without one, leaving the
    // area ends the hover.
    if (m_dragging) {
        setHover(event->position().x() - area.left());
    } else if (inside) {
        setHover(event->position().x() - area.left());
    } else if (m_hover) {
        m_hover.reset();
        update();
    }
}

void NightCurves::mousePressEvent(QMouseEvent* event)
{
    const QRectF area = scrubArea();
    // Other presses go to the base class, which ignores them so that a parent widget can take
    // them.
    if (event->button() != Qt::LeftButton || !area.contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    setHover(event->position().x() - area.left());
}

void NightCurves::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    // A release inside keeps the hover, as the pointer is still over the area.
    if (!scrubArea().contains(event->position())) {
        m_hover.reset();
        update();
    }
}

void NightCurves::leaveEvent(QEvent* event)
{
    m_crosshair.update(this, false);
    // During a drag the hover outlives the leave, and the release settles it.
    if (!m_dragging && m_hover) {
        m_hover.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

void NightCurves::hideEvent(QHideEvent* event)
{
    // Gives the cursor back when the widget is hidden under the pointer.
    m_crosshair.update(this, false);
    QWidget::hideEvent(event);
}

std::optional<QPointF> NightCurves::cursorDot(const QString& id) const
{
    // Only these two ids have a readout in a scrub sample, so other lines get no dot.
    if (!m_hover || m_view.scrub.isEmpty() || (id != QStringLiteral("hr") && id != QStringLiteral("hrv")))
        return std::nullopt;
    const auto lines = m_layers.visibleLines(m_view);
    if (std::none_of(lines.begin(), lines.end(), [&](const auto& line) { return line.id == id; }))
        return std::nullopt;
    const auto& sample = m_view.scrub[NightLayers::scrubIndex(*m_hover, m_view.scrub.size())];
    const auto& readout = id == QStringLiteral("hr") ? sample.hr : sample.hrv;
    if (!readout)
        return std::nullopt;
    const QRectF area = scrubArea();
    const double offset = m_layers.showsStages(m_view) ? Style::bandHeight + Style::bandGap : 0;
    // The x follows the pointer exactly while the height comes from the sample picked for it. The
    // readout's y is a fraction of the line area, so 0.25 lies a quarter of the way down, below
    // the band when that is shown.
    return QPointF(area.left() + *m_hover * area.width(), area.top() + readout->y * Style::lineAreaHeight + offset);
}

std::optional<QRectF> NightCurves::readoutFrame() const
{
    // These checks come before readoutPoint, which reads the hover ratio and a sample without
    // testing either.
    if (!m_hover || m_view.scrub.isEmpty() || scrubArea().isEmpty())
        return std::nullopt;
    const QSizeF size = ChartTooltipBox{readoutPoint(), Style::readoutMinWidth}.size();
    const QRectF area = scrubArea();
    const double x = area.left() + *m_hover * area.width();
    // On the left it is the box's right edge that keeps the offset from the cursor, so its width
    // is taken off too.
    const double left =
        NightLayers::tipFlipsLeft(*m_hover) ? x - Style::readoutOffset - size.width() : x + Style::readoutOffset;
    return QRectF(QPointF(left, area.top() + Style::readoutTop), size);
}

// Needs a hover ratio and at least one scrub sample. The sample's clock text takes the place of
// the date in the box.
DodiZavudiKit::ChartPoint NightCurves::readoutPoint() const
{
    const qint64 index = NightLayers::scrubIndex(*m_hover, m_view.scrub.size());
    DodiZavudiKit::ChartPoint point{{}, m_view.scrub[index].clock, {}};
    for (const NightLayers::Row& row : m_layers.rows(index, m_view))
        point.rows.append({row.name, row.color, row.text});
    return point;
}

void NightCurves::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const QRectF area = scrubArea(); !area.isEmpty()) {
        // Its strokes cost far more to draw than its pixels to copy; the range labels reach a little
        // beyond its top and bottom.
        m_scrubPixels.draw(painter, area.adjusted(0, -scrubReach, 0, scrubReach), scrubLook(palette),
                           [&](QPainter& drawn) { paintScrubArea(drawn, palette); });
        // The readout moves with the pointer, so it is painted over the kept area each time, and
        // the hover stays out of scrubLook.
        paintReadout(painter, palette);
    }
    if (m_layers.showsStages(m_view))
        paintLegend(painter, palette);
}

// Names the state the kept pixels depend on: colours, size and hidden layers. Anything new that
// changes what paintScrubArea draws belongs in it as well. Sorting gives the same hidden layers
// the same text in whatever order they come.
QByteArray NightCurves::scrubLook(const DashboardPalette& palette) const
{
    QStringList hidden(m_layers.hidden.begin(), m_layers.hidden.end());
    hidden.sort();
    return BramwickUI::KeptPixels::look({palette.well, palette.muted}, size()) + ' ' + hidden.join(u',').toUtf8();
}

void NightCurves::paintScrubArea(QPainter& painter, const DashboardPalette& palette) const
{
    const QRectF area = scrubArea();
    const double w = area.width();
    double top = area.top();
    if (m_layers.showsStages(m_view)) {
        const QRectF band(area.left(), top, w, Style::bandHeight);
        QPainterPath rounded;
        rounded.addRoundedRect(band, Style::bandRadius, Style::bandRadius);
        // The clip rounds the band's corners, and it has to be gone before the lines are drawn
        // below.
        painter.save();
        painter.setClipPath(rounded);
        painter.fillRect(band, palette.well);
        // Stages are placed in fractions of the width: left 0.25 and width 0.1 at 400 points cover
        // 100 to 140. A negative width counts as none.
        for (const auto& stage : m_view.stages)
            painter.fillRect(
                QRectF(band.left() + stage.left * w, top, std::max(stage.width, 0.0) * w, Style::bandHeight),
                coreColor(stage.color, palette.muted));
        painter.restore();
        top += Style::bandHeight + Style::bandGap;
    }
    const auto lines = m_layers.visibleLines(m_view);
    if (lines.isEmpty())
        return;
    const QRectF lineArea(area.left(), top, w, Style::lineAreaHeight);
    const double opacity = m_layers.areaTop(m_view);
    for (const auto& line : lines) {
        const QColor color = coreColor(line.color, palette.muted);
        // The smallest y is the line's highest point, where the fade starts. For 0.7, 0.3 and 0.5
        // it begins at 0.3 of the area and reaches zero opacity at the bottom edge.
        double minY = 0;
        if (!line.points.isEmpty())
            minY =
                std::min_element(line.points.begin(), line.points.end(), [](auto a, auto b) { return a.y < b.y; })->y;
        QLinearGradient gradient(0, lineArea.top() + minY * lineArea.height(), 0, lineArea.bottom());
        gradient.setColorAt(0, withOpacity(color, opacity));
        gradient.setColorAt(1, withOpacity(color, 0));
        painter.fillPath(NightLineShape{line.points, true}.path(lineArea), gradient);
        QPen pen(color, Style::lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(Style::miterLimit);
        painter.strokePath(NightLineShape{line.points, false}.path(lineArea), pen);
    }
    // Range labels, reaching a little beyond the area's edges.
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const QRectF labels =
        lineArea.adjusted(Style::labelInset, -Style::labelReach, -Style::labelInset, Style::labelReach);
    // A loop of its own puts the labels above the fills and strokes of all the lines.
    for (const auto& line : lines) {
        painter.setPen(coreColor(line.color, palette.muted));
        const bool right = m_layers.axisSide(line.id, m_view) == NightLayers::AxisSide::right;
        const auto place = [&](const QString& text, double baseline) {
            const double advance = BramwickUI::TextRun::advance(font, text, true);
            BramwickUI::TextRun::draw(painter, font, {right ? labels.right() - advance : labels.left(), baseline}, text,
                                      true);
        };
        // Ascent and descent turn the edges into baselines, so the upper label hangs from the top
        // edge and the lower one stands on the bottom edge.
        place(line.max, labels.top() + metrics.ascent());
        place(line.min, labels.bottom() - metrics.descent());
    }
}

void NightCurves::paintReadout(QPainter& painter, const DashboardPalette& palette) const
{
    const auto frame = readoutFrame();
    if (!frame)
        return;
    const QRectF area = scrubArea();
    const double x = area.left() + *m_hover * area.width();
    // The cursor goes first, then the dots on it, and the box last, so that it covers both.
    painter.fillRect(QRectF(x - Style::cursorWidth / 2, area.top(), Style::cursorWidth, area.height()), palette.cursor);
    for (const auto& line : m_layers.visibleLines(m_view))
        if (const auto at = cursorDot(line.id)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(coreColor(line.color, palette.muted));
            painter.drawEllipse(*at, Style::dot / 2, Style::dot / 2);
        }
    // Uses the same point and minimum width as readoutFrame, so the painted box matches the frame
    // placed for it.
    ChartTooltipBox{readoutPoint(), Style::readoutMinWidth}.paint(painter, frame->topLeft(), palette);
}

void NightCurves::paintLegend(QPainter& painter, const DashboardPalette& palette) const
{
    const QFont font = legendFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    double x = 0;
    const double top = legendTop();
    for (const auto& item : m_view.legend) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(coreColor(item.color, palette.muted));
        painter.drawEllipse(QRectF(x, top + (metrics.height() - Style::dot) / 2, Style::dot, Style::dot));
        x += Style::dot + Style::legendDotGap;
        painter.setPen(palette.muted);
        const double advance = metrics.horizontalAdvance(item.label);
        // The rectangle is a point wider than the text as slack for rounding, while x moves on by
        // the text's own advance.
        painter.drawText(QRectF(x, top, advance + 1, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, item.label);
        x += advance + Style::legendSpacing;
    }
}

} // namespace DodiZavudiUI
