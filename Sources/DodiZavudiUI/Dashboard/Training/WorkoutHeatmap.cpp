#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/FloatingTipLayout.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::HeatmapKeyboard;

namespace {

constexpr double labelSize = 9.92;
constexpr double weekdayTop = 17;

QFont labelFont() { return BramwickUICore::systemFont(labelSize, QFont::Normal); }

double gridWidth(double side, qint64 weeks)
{
    const double n = double(weeks);
    return side * n + HeatmapGrid::gap * std::max(n - 1, 0.0);
}

double scrollHeight(double side) { return 7 * side + 18 + HeatmapCanvas::monthRow + HeatmapCanvas::bottomPadding; }

// The weekday labels beside the rows, out of the accessibility tree.
class HeatmapWeekdays : public QWidget, public BramwickUI::KitAccessible {
public:
    HeatmapWeekdays(QList<QString> labels, const WorkoutHeatmap* heatmap)
        : m_labels(std::move(labels)), m_heatmap(heatmap)
    {
        double widest = 0;
        for (const QString& label : m_labels)
            widest = std::max(widest, QFontMetricsF(labelFont()).horizontalAdvance(label));
        setFixedWidth(int(std::ceil(widest)));
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(labelFont());
        painter.setPen(paletteOf(this).muted);
        const double side = m_heatmap->side();
        for (qsizetype d = 0; d < m_labels.size(); ++d)
            painter.drawText(QRectF(0, weekdayTop + double(d) * (side + HeatmapGrid::gap), width(), side),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_labels[d]);
    }

private:
    QList<QString> m_labels;
    const WorkoutHeatmap* m_heatmap;
};

// The page's visible viewport around a widget: the outermost scroll area's.
QWidget* pageViewport(const QWidget* widget)
{
    QWidget* found = nullptr;
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            found = area->viewport();
    return found;
}

} // namespace

WorkoutHeatmap::WorkoutHeatmap(DodiZavudiKit::HeatmapView heatmap, DodiZavudiKit::HeatmapWeeks weeks,
                               std::optional<QString> selectedDay, std::function<void(const QString& day)> onSelectDay,
                               QWidget* parent)
    : QWidget(parent), m_heatmap(std::move(heatmap))
{
    m_grid.weeks = std::move(weeks);
    m_grid.tone = m_heatmap.tone;
    m_grid.selectedDay = std::move(selectedDay);
    m_grid.onSelectDay = std::move(onSelectDay);
    TextTableModel::Table days;
    days.rows.fill(QStringList(m_grid.weeks.size()), 7);
    for (qsizetype w = 0; w < m_grid.weeks.size(); ++w)
        for (qsizetype d = 0; d < m_grid.weeks[w].size() && d < 7; ++d)
            if (m_grid.weeks[w][d])
                days.rows[d][w] = m_grid.weeks[w][d]->aria;
    m_model.setTable(std::move(days));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    m_weekdays = new HeatmapWeekdays(m_heatmap.weekdayLabels, this);
    row->addWidget(m_weekdays, 0, Qt::AlignTop);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_canvas = new HeatmapCanvas(this);
    m_scroll->setWidget(m_canvas);
    m_canvas->setAutoFillBackground(false);
    row->addWidget(m_scroll, 1, Qt::AlignTop);
    new FloatingTipCloser(m_scroll);
    m_dismissal = new FloatingTipDismissal(m_canvas, [this] {
        m_tipCell.reset();
        delete m_tip;
        m_canvas->update();
        Q_EMIT tipCellChanged();
    });

    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // Opens at the trailing end and stays there while the user has not scrolled away.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (m_atEnd)
            bar->setValue(max);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_atEnd = value >= bar->maximum(); });
    m_scroll->installEventFilter(this);
    // The ring shows only after keyboard input.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, m_canvas,
            qOverload<>(&QWidget::update));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayout();
}

WorkoutHeatmap::~WorkoutHeatmap() { delete m_tip; }

double WorkoutHeatmap::cellSide(double scrollWidth, qint64 weeks)
{
    return DodiZavudiKit::HeatmapGeometry::cellSize(std::max(scrollWidth - 4, 0.0), weeks);
}

bool WorkoutHeatmap::fits(double scrollWidth, double side, qint64 weeks)
{
    return gridWidth(side, weeks) + 4 <= scrollWidth + 0.5;
}

QRect WorkoutHeatmap::cellRect(Cell cell) const
{
    const QRectF local = m_grid.cellRect(positionOf(cell)).translated(m_canvas->gridOrigin());
    return QRect(m_canvas->mapTo(this, local.topLeft().toPoint()), local.size().toSize());
}

std::optional<PaintedTable::Cell> WorkoutHeatmap::focusedCell() const
{
    const std::optional<Position> active = activeCell();
    return active ? std::optional(Cell{int(active->day), int(active->week)}) : std::nullopt;
}

bool WorkoutHeatmap::isCellSelected(Cell cell) const
{
    const auto found = HeatmapKeyboard::cell(positionOf(cell), m_grid.weeks);
    return found && m_grid.selectedDay == found->day;
}

double WorkoutHeatmap::side() const { return cellSide(m_scrollWidth, m_grid.weeks.size()); }

QSize WorkoutHeatmap::sizeHint() const { return {600, int(std::ceil(scrollHeight(side())))}; }

bool WorkoutHeatmap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void WorkoutHeatmap::relayout()
{
    m_scrollWidth = m_scroll->width();
    const qint64 n = m_grid.weeks.size();
    const double s = side();
    const bool fit = fits(m_scrollWidth, s, n);
    const double content = gridWidth(s, n) + 2 * HeatmapCanvas::sidePadding;
    m_canvas->resize(int(std::ceil(fit ? std::max(content, m_scrollWidth) : content)), int(std::ceil(scrollHeight(s))));
    m_scroll->setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int bar = fit ? 0 : m_scroll->horizontalScrollBar()->sizeHint().height();
    m_scroll->setFixedHeight(int(std::ceil(scrollHeight(s))) + bar);
    m_weekdays->setFixedHeight(int(std::ceil(scrollHeight(s))));
    updateGeometry();
    m_canvas->update();
    m_weekdays->update();
}

const QPixmap& WorkoutHeatmap::gridPixmap()
{
    m_grid.palette = paletteOf(this);
    m_grid.cell = side();
    if (!m_cacheValid || !(m_cached == m_grid)) {
        m_cache = m_grid.render(devicePixelRatioF());
        m_cached = m_grid;
        m_cacheValid = true;
        ++m_gridRenders;
    }
    return m_cache;
}

std::optional<WorkoutHeatmap::Position> WorkoutHeatmap::activeCell() const
{
    if (m_focusCell && HeatmapKeyboard::cell(*m_focusCell, m_grid.weeks))
        return m_focusCell;
    return HeatmapKeyboard::initialCell(m_grid.weeks, m_grid.selectedDay);
}

bool WorkoutHeatmap::ringShown() const
{
    if (!hasFocus() || !KeyboardInputTracker::shared().lastInputWasKeyboard())
        return false;
    const std::optional<Position> active = activeCell();
    if (!active)
        return false;
    const auto cell = HeatmapKeyboard::cell(*active, m_grid.weeks);
    return !(cell && m_grid.selectedDay && cell->day == *m_grid.selectedDay);
}

void WorkoutHeatmap::hoverAt(std::optional<QPointF> at)
{
    if (!at) {
        if (m_hovered) {
            m_hovered.reset();
            setTipCell(std::nullopt);
        }
    } else {
        m_grid.cell = side();
        const std::optional<Position> found = m_grid.position(*at);
        if (found != m_hovered) {
            m_hovered = found;
            setTipCell(found);
        }
    }
    const auto cell = m_hovered ? HeatmapKeyboard::cell(*m_hovered, m_grid.weeks) : std::nullopt;
    m_canvas->setCursor(cell && cell->inRange ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WorkoutHeatmap::clickAt(QPointF at)
{
    m_grid.cell = side();
    const std::optional<Position> found = m_grid.position(at);
    if (!found)
        return;
    m_focusCell = found;
    selectCell(*found);
    m_canvas->update();
}

bool WorkoutHeatmap::selectCell(Position at)
{
    const auto cell = HeatmapKeyboard::cell(at, m_grid.weeks);
    if (!cell || !cell->inRange)
        return false;
    if (m_grid.onSelectDay)
        m_grid.onSelectDay(cell->day);
    return true;
}

void WorkoutHeatmap::keyPressEvent(QKeyEvent* event)
{
    const std::optional<Position> active = activeCell();
    std::optional<HeatmapKeyboard::ArrowKey> arrow;
    switch (event->key()) {
    case Qt::Key_Left: arrow = HeatmapKeyboard::ArrowKey::left; break;
    case Qt::Key_Right: arrow = HeatmapKeyboard::ArrowKey::right; break;
    case Qt::Key_Up: arrow = HeatmapKeyboard::ArrowKey::up; break;
    case Qt::Key_Down: arrow = HeatmapKeyboard::ArrowKey::down; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (active && selectCell(*active)) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    if (!active) {
        event->ignore();
        return;
    }
    // Arrows are taken also at an edge, so nothing around the heat map moves instead.
    event->accept();
    const Position moved = HeatmapKeyboard::move(*active, *arrow, m_grid.weeks);
    if (moved == *active)
        return;
    m_focusCell = moved;
    reveal(moved.week);
    setTipCell(moved);
    reportFocusedCell(this, *focusedCell());
}

void WorkoutHeatmap::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const bool keyboard = KeyboardInputTracker::shared().lastInputWasKeyboard() ||
                          event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!keyboard && m_hovered) {
        m_focusCell = m_hovered;
        setTipCell(m_hovered);
        return;
    }
    m_focusCell = activeCell();
    setTipCell(m_focusCell);
    if (m_focusCell)
        reveal(m_focusCell->week);
}

void WorkoutHeatmap::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    setTipCell(std::nullopt);
}

void WorkoutHeatmap::reveal(qint64 week)
{
    if (const FloatingTipRegistryRef registry = floatingTipRegistryOf(m_canvas))
        registry->holdScroll(0.25);
    const double s = side();
    const double left = HeatmapCanvas::sidePadding + (s + HeatmapGrid::gap) * double(week);
    m_scroll->ensureVisible(int(std::lround(left + s / 2)), 0, int(std::ceil(s / 2 + 4)), 0);
}

void WorkoutHeatmap::setTipCell(std::optional<Position> cell)
{
    m_tipCell = cell;
    delete m_tip;
    m_dismissal->setOpen(cell.has_value());
    if (cell)
        showTip();
    m_canvas->update();
    Q_EMIT tipCellChanged();
}

void WorkoutHeatmap::showTip()
{
    const auto cell = HeatmapKeyboard::cell(*m_tipCell, m_grid.weeks);
    if (!cell || !window())
        return;
    auto* tip = new HeatmapTooltip(cell->tipDate, QStringList(cell->tip.begin(), cell->tip.end()), window());
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_grid.cell = side();
    const QRectF local = m_grid.cellRect(*m_tipCell).translated(m_canvas->gridOrigin());
    const QRectF anchor(m_canvas->mapTo(this, local.topLeft().toPoint()), local.size());
    const Environment& environment = Environment::of(this);
    FloatingTipLayout layout;
    if (QWidget* viewport = pageViewport(this))
        layout.offset = mapTo(viewport, QPoint(0, 0));
    layout.viewport = environment.value(DashboardKeys::pageViewportSize);
    layout.topInset = environment.value(DashboardKeys::pageViewportTopInset);
    layout.anchor = anchor;
    const QRect box = tip->boxRect();
    const QPointF placed = layout.place(box.size(), rect());
    tip->move(mapTo(window(), placed.toPoint()) - box.topLeft());
    tip->show();
    tip->raise();
    m_tip = tip;
}

HeatmapCanvas::HeatmapCanvas(WorkoutHeatmap* heatmap, QWidget* parent) : QWidget(parent), m_heatmap(heatmap)
{
    setMouseTracking(true);
}

void HeatmapCanvas::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    const double side = m_heatmap->side();
    painter.setFont(labelFont());
    painter.setPen(palette.muted);
    for (const auto& month : m_heatmap->m_heatmap.months)
        painter.drawText(QRectF(sidePadding + (side + HeatmapGrid::gap) * double(month.weekIndex), 0, 200, monthRow),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, month.label);
    painter.drawPixmap(gridOrigin() - QPointF(2, 2), m_heatmap->gridPixmap());
    if (m_heatmap->ringShown()) {
        const WorkoutHeatmap::Position at = *m_heatmap->activeCell();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.cursor, 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF ring(gridOrigin().x() + (side + 3) * double(at.week) - 2,
                          gridOrigin().y() + (side + 3) * double(at.day) - 2, side + 4, side + 4);
        painter.drawRoundedRect(ring.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

void HeatmapCanvas::mouseMoveEvent(QMouseEvent* event) { m_heatmap->hoverAt(event->position() - gridOrigin()); }

void HeatmapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_heatmap->focusPolicy() != Qt::NoFocus)
        m_heatmap->setFocus(Qt::MouseFocusReason);
    m_heatmap->clickAt(event->position() - gridOrigin());
}

void HeatmapCanvas::leaveEvent(QEvent*) { m_heatmap->hoverAt(std::nullopt); }

} // namespace DodiZavudiUI
