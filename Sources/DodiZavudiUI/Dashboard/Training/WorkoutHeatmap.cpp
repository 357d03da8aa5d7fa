/*
 * Draws a calendar grid as a table whose cells are slices of one cached pixmap, with two custom
 * heads that paint the month and weekday labels. The constructor fills the grid and the table
 * model, and relayout() turns the available width into column widths, row heights and a fixed
 * height. Mouse, focus and key handlers set the tip through setTipCell() and the cursor through
 * the table's current index, while selectCell() hands a day to the owner's callback. A Position is
 * written week first, but the model takes the day as row and the week as column.
 */
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/FloatingTipLayout.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::HeatmapKeyboard;

namespace {

constexpr double overhang = HeatmapGrid::overhang;

QFont labelFont() { return BramwickUICore::systemFont(WorkoutHeatmap::labelSize, QFont::Normal); }

double gridWidth(double side, qint64 weeks)
{
    // Gaps lie only between weeks. The max keeps zero weeks at width 0 instead of one negative
    // gap.
    const double n = double(weeks);
    return side * n + HeatmapGrid::gap * std::max(n - 1, 0.0);
}

double scrollHeight(double side)
{
    const double rows = double(HeatmapGrid::weekdays);
    return rows * side + (rows - 1) * HeatmapGrid::gap + WorkoutHeatmap::monthRow + WorkoutHeatmap::bottomPadding;
}

// Where the grid's picture is cut between the sections of one direction: in the middle of each gap,
// the first and last sections taking the picture's edges.
QList<double> sectionWidths(qint64 count, double side, double extent)
{
    // With an overhang of 2, a side of 11 and, for example, a gap of 3, three columns over an
    // extent of 43 end at 14.5, 28.5 and 43, so the widths are 14.5, 14 and 14.5. They add up to
    // the extent, so neighbouring slices neither overlap nor leave a strip out.
    QList<double> widths;
    double start = 0;
    for (qint64 i = 0; i < count; ++i) {
        const double end =
            i + 1 < count ? overhang + (side + HeatmapGrid::gap) * double(i + 1) - HeatmapGrid::gap / 2 : extent;
        widths.append(end - start);
        start = end;
    }
    return widths;
}

// Each cell shows its piece of the grid's cached picture.
class HeatmapDelegate : public QStyledItemDelegate {
public:
    explicit HeatmapDelegate(WorkoutHeatmap* heatmap) : QStyledItemDelegate(heatmap), m_heatmap(heatmap) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QPixmap& picture = m_heatmap->gridPixmap();
        const QPointF corner = m_heatmap->gridOrigin() - QPointF(overhang, overhang);
        const qreal ratio = picture.devicePixelRatio();
        // Moves the cell from viewport to picture coordinates, then multiplies by the ratio, as
        // the source rectangle counts the pixmap's own pixels. Scrolled by 50, the corner lies at
        // x -50, so a cell at x 10 starts at 60 in the picture, which is pixel 120 at a ratio of
        // 2.
        const QRectF piece = QRectF(option.rect).translated(-corner);
        painter->drawPixmap(QRectF(option.rect), picture, QRectF(piece.topLeft() * ratio, piece.size() * ratio));
    }

private:
    WorkoutHeatmap* m_heatmap;
};

// The month labels above the weeks; the line reaches a little over the grid's top, as the
// period bands do under it.
class HeatmapMonths : public QHeaderView {
public:
    explicit HeatmapMonths(WorkoutHeatmap* heatmap) : QHeaderView(Qt::Horizontal, heatmap), m_heatmap(heatmap) {}

    QSize sizeHint() const override
    {
        // Shorter than monthRow by the overhang, which the picture already takes above the first
        // cell, so that cell starts monthRow below the view's top.
        return {QHeaderView::sizeHint().width(), int(WorkoutHeatmap::monthRow - overhang)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.setFont(labelFont());
        painter.setPen(paletteOf(m_heatmap).muted);
        const double step = m_heatmap->side() + HeatmapGrid::gap;
        for (const auto& month : m_heatmap->heatmap().months)
            BramwickUI::CachedText::draw(painter,
                                         QRectF(WorkoutHeatmap::sidePadding + step * double(month.weekIndex) - offset(),
                                                0, WorkoutHeatmap::monthLabelWidth, WorkoutHeatmap::monthRow),
                                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, month.label);
    }

private:
    WorkoutHeatmap* m_heatmap;
};

// The weekday labels beside the rows.
class HeatmapWeekdays : public QHeaderView {
public:
    explicit HeatmapWeekdays(WorkoutHeatmap* heatmap) : QHeaderView(Qt::Vertical, heatmap), m_heatmap(heatmap)
    {
        // Reads the labels through the heat map, whose m_heatmap must therefore be filled before
        // this head is made.
        for (const QString& label : m_heatmap->heatmap().weekdayLabels)
            m_width = std::max(m_width, QFontMetricsF(labelFont()).horizontalAdvance(label));
        m_width = std::ceil(m_width);
    }

    QSize sizeHint() const override
    {
        return {int(m_width + WorkoutHeatmap::weekdaySpacing), QHeaderView::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.setFont(labelFont());
        painter.setPen(paletteOf(m_heatmap).muted);
        const double side = m_heatmap->side();
        // Placed from the top of the heat map, above which the month line stands.
        const double top = WorkoutHeatmap::weekdayTop - (WorkoutHeatmap::monthRow - overhang);
        const QList<QString>& labels = m_heatmap->heatmap().weekdayLabels;
        for (qsizetype d = 0; d < labels.size(); ++d)
            BramwickUI::CachedText::draw(painter, QRectF(0, top + double(d) * (side + HeatmapGrid::gap), m_width, side),
                                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, labels[d]);
    }

private:
    WorkoutHeatmap* m_heatmap;
    double m_width = 0;
};

// The page's visible viewport around a widget: the outermost scroll area's.
QWidget* pageViewport(const QWidget* widget)
{
    // The walk goes on past the first scroll area, each further one replacing the last. Stays null
    // when no ancestor scrolls.
    QWidget* found = nullptr;
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            found = area->viewport();
    return found;
}

} // namespace

// The order of the steps matters: m_heatmap and m_grid are filled before the heads are made, the
// model is set before indexOf() builds the selection, and the scroll bar is connected before
// relayout() first sets the widths. m_dismissal must exist before setTipCell() runs.
WorkoutHeatmap::WorkoutHeatmap(DodiZavudiKit::HeatmapView heatmap, DodiZavudiKit::HeatmapWeeks weeks,
                               std::optional<QString> selectedDay, std::function<void(const QString& day)> onSelectDay,
                               QWidget* parent)
    : CardTableView(parent), m_heatmap(std::move(heatmap))
{
    m_grid.weeks = std::move(weeks);
    m_grid.tone = m_heatmap.tone;
    m_grid.selectedDay = std::move(selectedDay);
    m_grid.onSelectDay = std::move(onSelectDay);
    TextTableModel::Table days;
    days.rows.fill(QStringList(m_grid.weeks.size()), HeatmapGrid::weekdays);
    days.rowHeads = m_heatmap.weekdayLabels;
    days.heads = QStringList(m_grid.weeks.size());
    // Only the column at weekIndex gets the month's name; an index outside the weeks is skipped.
    for (const auto& month : m_heatmap.months)
        if (month.weekIndex >= 0 && month.weekIndex < days.heads.size())
            days.heads[month.weekIndex] = month.label;
    for (qsizetype w = 0; w < m_grid.weeks.size(); ++w)
        for (qsizetype d = 0; d < m_grid.weeks[w].size() && d < HeatmapGrid::weekdays; ++d)
            if (m_grid.weeks[w][d])
                days.rows[d][w] = m_grid.weeks[w][d]->aria;
    m_model.setTable(std::move(days));
    useHead(new HeatmapMonths(this));
    useHead(new HeatmapWeekdays(this));
    horizontalHeader()->show();
    verticalHeader()->show();
    setModel(&m_model);
    setItemDelegate(new HeatmapDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The cursor reveals its week itself, with room around it.
    setAutoScroll(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    QItemSelection selected;
    for (qsizetype w = 0; w < m_grid.weeks.size(); ++w)
        for (qsizetype d = 0; d < m_grid.weeks[w].size() && d < HeatmapGrid::weekdays; ++d)
            if (m_grid.weeks[w][d] && m_grid.weeks[w][d]->day == m_grid.selectedDay)
                selected.select(indexOf({w, d}), indexOf({w, d}));
    showSelected(selected);
    connect(this, &CardTableView::cellPressed, this, [this](const QModelIndex& index) {
        selectCell({index.column(), index.row()});
    });
    new FloatingTipCloser(this);
    // Clears the tip as setTipCell() would, but without calling setOpen() on the dismissal that is
    // running this. m_hovered stays, so moving within the same cell does not open the tip again.
    m_dismissal = new FloatingTipDismissal(viewport(), [this] {
        m_tipCell.reset();
        delete m_tip;
        viewport()->update();
        Q_EMIT tipCellChanged();
    });

    QScrollBar* bar = horizontalScrollBar();
    // Opens at the trailing end and stays there while the user has not scrolled away.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (m_atEnd)
            bar->setValue(max);
    });
    // m_atEnd changes only when the value does. If the maximum grows from 100 to 160 while the
    // value is 100, it is still true when rangeChanged arrives, and the bar moves on to 160.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_atEnd = value >= bar->maximum(); });
    // The ring shows only after keyboard input.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, viewport(),
            qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayout();
}

// The tip is a child of the window, not of this view, and would outlive it otherwise. If the
// window deleted it first, the QPointer is already null.
WorkoutHeatmap::~WorkoutHeatmap() { delete m_tip; }

double WorkoutHeatmap::cellSide(double scrollWidth, qint64 weeks)
{
    return DodiZavudiKit::HeatmapGeometry::cellSize(std::max(scrollWidth - 2 * sidePadding, 0.0), weeks);
}

bool WorkoutHeatmap::fits(double scrollWidth, double side, qint64 weeks)
{
    // The half point absorbs rounding in a side chosen to fill the width: in 600 points, content
    // of 600.4 fits and 600.6 does not.
    return gridWidth(side, weeks) + 2 * sidePadding <= scrollWidth + 0.5;
}

double WorkoutHeatmap::side() const { return cellSide(m_scrollWidth, m_grid.weeks.size()); }

QPointF WorkoutHeatmap::gridOrigin() const { return {sidePadding - horizontalOffset(), overhang}; }

std::optional<WorkoutHeatmap::Position> WorkoutHeatmap::focusCell() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? std::optional(Position{current.column(), current.row()}) : std::nullopt;
}

QSize WorkoutHeatmap::sizeHint() const { return {BramwickUI::wholePoints(idealWidth), height()}; }

void WorkoutHeatmap::resizeEvent(QResizeEvent* event)
{
    CardTableView::resizeEvent(event);
    // Only a new width matters. relayout() changes the height, which can bring another resize
    // event, and comparing with the width it stored ends the circle.
    if (width() - verticalHeader()->sizeHint().width() != m_scrollWidth)
        relayout();
}

void WorkoutHeatmap::relayout()
{
    m_scrollWidth = width() - verticalHeader()->sizeHint().width();
    const qint64 n = m_grid.weeks.size();
    const double s = side();
    const bool fit = fits(m_scrollWidth, s, n);
    setColumnWidths(sectionWidths(n, s, gridWidth(s, n) + 2 * sidePadding));
    const qint64 days = HeatmapGrid::weekdays;
    const QList<double> rows =
        sectionWidths(days, s, double(days) * s + double(days - 1) * HeatmapGrid::gap + 2 * overhang);
    double y = 0;
    for (int d = 0; d < rows.size(); ++d) {
        // Rounds the running edges rather than each height, so fractions do not add up. Three rows
        // of 14.4 end at 14.4, 28.8 and 43.2, giving 14, 15 and 14, or 43 in all, not 42.
        setRowHeight(d, int(std::lround(y + rows[d]) - std::lround(y)));
        y += rows[d];
    }
    setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int bar = fit ? 0 : horizontalScrollBar()->sizeHint().height();
    setFixedHeight(int(std::ceil(scrollHeight(s))) + bar);
    updateGeometry();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

const QPixmap& WorkoutHeatmap::gridPixmap()
{
    // Palette and side are brought up to date before the comparison, so a change in either leads
    // to a new render. The returned reference is to m_cache, which a later call may replace.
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
    // The current index may be unset or stand on a place without a day; both fall back to the
    // initial cell.
    const std::optional<Position> cursor = focusCell();
    if (cursor && HeatmapKeyboard::cell(*cursor, m_grid.weeks))
        return cursor;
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

QRectF WorkoutHeatmap::cursorRect() const
{
    if (!ringShown())
        return {};
    // Works on a copy because the method is const and the side in m_grid may date from an earlier
    // width. Dereferencing activeCell() below relies on ringShown(), which is true only when there
    // is one.
    HeatmapGrid grid = m_grid;
    grid.cell = side();
    return grid.cellRect(*activeCell())
        .translated(gridOrigin())
        .adjusted(-cursorOutset, -cursorOutset, cursorOutset, cursorOutset);
}

// A thin ring of the cursor's colour around the cell.
void WorkoutHeatmap::paintCursor(QPainter& painter, const QRectF& rect) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so half its width is taken off to keep it inside the
    // rectangle. With an outset of 2 and a width of 1, the ring covers 1 to 2 points outside the
    // cell.
    const double inset = cursorWidth / 2;
    painter.setPen(QPen(paletteOf(this).cursor, cursorWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), cursorRadius, cursorRadius);
}

void WorkoutHeatmap::hoverAt(std::optional<QPointF> at)
{
    if (!at) {
        // Acts only if a cell was hovered, so a tip opened by the keyboard stays when the pointer
        // leaves without having touched a cell.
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
    viewport()->setCursor(cell && cell->inRange ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WorkoutHeatmap::placeCursor(Position at)
{
    // NoUpdate moves the current cell and leaves the selection alone, as the cursor may stand on a
    // day that is not selected.
    selectionModel()->setCurrentIndex(indexOf(at), QItemSelectionModel::NoUpdate);
}

void WorkoutHeatmap::clickAt(QPointF at)
{
    m_grid.cell = side();
    const std::optional<Position> found = m_grid.position(at);
    if (!found)
        return;
    placeCursor(*found);
    selectCell(*found);
    viewport()->update();
}

bool WorkoutHeatmap::selectCell(Position at)
{
    const auto cell = HeatmapKeyboard::cell(at, m_grid.weeks);
    if (!cell || !cell->inRange)
        return false;
    // The callback is optional, and the result is true without it too. m_grid.selectedDay is not
    // changed here.
    if (m_grid.onSelectDay)
        m_grid.onSelectDay(cell->day);
    return true;
}

// Does not call the base handler, so Qt's own press handling does not alter the selection.
// Subtracting gridOrigin() undoes the scroll: scrolled by 50, the origin is at x 2 - 50 = -48, and
// a press at x 60 becomes 108 in the grid.
void WorkoutHeatmap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    clickAt(event->position() - gridOrigin());
}

void WorkoutHeatmap::mouseMoveEvent(QMouseEvent* event) { hoverAt(event->position() - gridOrigin()); }

bool WorkoutHeatmap::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        hoverAt(std::nullopt);
    return CardTableView::viewportEvent(event);
}

// The arrows move by the heat map's own rule: onto a day, else nowhere; other moves stay.
QModelIndex WorkoutHeatmap::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const std::optional<Position> active = activeCell();
    std::optional<HeatmapKeyboard::ArrowKey> arrow;
    switch (action) {
    case MoveLeft:
        arrow = HeatmapKeyboard::ArrowKey::left;
        break;
    case MoveRight:
        arrow = HeatmapKeyboard::ArrowKey::right;
        break;
    case MoveUp:
        arrow = HeatmapKeyboard::ArrowKey::up;
        break;
    case MoveDown:
        arrow = HeatmapKeyboard::ArrowKey::down;
        break;
    default:
        break;
    }
    if (!active)
        return {};
    return indexOf(arrow ? HeatmapKeyboard::move(*active, *arrow, m_grid.weeks) : *active);
}

bool WorkoutHeatmap::pressByKey(const QModelIndex&)
{
    // The given index is not used, since the cursor in use may be the initial cell while the table
    // has no current one.
    const std::optional<Position> active = activeCell();
    return active && selectCell(*active);
}

void WorkoutHeatmap::keyPressEvent(QKeyEvent* event)
{
    const std::optional<Position> before = activeCell();
    if (!before) {
        event->ignore();
        return;
    }
    CardTableView::keyPressEvent(event);
    const std::optional<Position> after = focusCell();
    // The earlier cell may be the fallback of activeCell(), so a key that only makes that cell
    // current does not rebuild the tip. The scroll comes first because showTip() places the tip by
    // the current offset.
    if (after && after != before) {
        reveal(after->week);
        setTipCell(after);
    }
}

void WorkoutHeatmap::focusInEvent(QFocusEvent* event)
{
    const bool keyboard = KeyboardInputTracker::shared().lastInputWasKeyboard() ||
                          event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Focus from a click puts the cursor on the hovered cell, which is under the pointer, so only
    // the other branch scrolls.
    if (!keyboard && m_hovered) {
        placeCursor(*m_hovered);
        setTipCell(m_hovered);
    } else if (const std::optional<Position> active = activeCell()) {
        placeCursor(*active);
        setTipCell(active);
        reveal(active->week);
    }
    CardTableView::focusInEvent(event);
}

void WorkoutHeatmap::focusOutEvent(QFocusEvent* event)
{
    CardTableView::focusOutEvent(event);
    setTipCell(std::nullopt);
}

// The smallest scroll that shows the week's column with room around it.
void WorkoutHeatmap::reveal(qint64 week)
{
    if (const FloatingTipRegistryRef registry = floatingTipRegistryOf(viewport()))
        registry->holdScroll(tipScrollHoldSeconds);
    // For a side of 11, a gap of 3 and week 10, centre is 147.5, rounded to 148, and margin is
    // 9.5, rounded up to 10. In a viewport 100 wide at value 0, 148 exceeds 90, so the bar moves
    // to 148 - 100 + 10 = 58, if its maximum allows. A week already inside the margins moves
    // nothing.
    const double s = side();
    const int centre = int(std::lround(sidePadding + (s + HeatmapGrid::gap) * double(week) + s / 2));
    const int margin = int(std::ceil(s / 2 + revealMargin));
    QScrollBar* bar = horizontalScrollBar();
    if (centre - margin < bar->value())
        bar->setValue(std::max(0, centre - margin));
    else if (centre > bar->value() + viewport()->width() - margin)
        bar->setValue(std::min(centre - viewport()->width() + margin, bar->maximum()));
}

void WorkoutHeatmap::setTipCell(std::optional<Position> cell)
{
    // Stored first because showTip() reads it. Deleting the old tip empties the QPointer, so at
    // most one is held. A cell without a day is still stored and signalled, but shows no tip.
    m_tipCell = cell;
    delete m_tip;
    m_dismissal->setOpen(cell.has_value());
    if (cell)
        showTip();
    viewport()->update();
    Q_EMIT tipCellChanged();
}

void WorkoutHeatmap::showTip()
{
    const auto cell = HeatmapKeyboard::cell(*m_tipCell, m_grid.weeks);
    if (!cell || !window())
        return;
    // The window is the parent so that the tip can reach past the heat map's edges. Mouse events
    // pass through it, so it does not take the pointer from the cell below and cause a Leave that
    // would close it.
    auto* tip = new HeatmapTooltip(cell->tipDate, QStringList(cell->tip.begin(), cell->tip.end()), window());
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_grid.cell = side();
    const QRectF local = m_grid.cellRect(*m_tipCell).translated(gridOrigin());
    const QRectF anchor(viewport()->mapTo(this, local.topLeft().toPoint()), local.size());
    const Environment& environment = Environment::of(this);
    FloatingTipLayout layout;
    if (QWidget* viewport = pageViewport(this))
        layout.offset = mapTo(viewport, QPoint(0, 0));
    layout.viewport = environment.value(DashboardKeys::pageViewportSize);
    layout.topInset = environment.value(DashboardKeys::pageViewportTopInset);
    layout.anchor = anchor;
    const QRect box = tip->boxRect();
    const QPointF placed = layout.place(box.size(), rect());
    // Puts the box, not the widget's corner, on the chosen place: a box at (8, 8) inside the tip
    // and meant for (200, 100) moves the widget to (192, 92).
    tip->move(mapTo(window(), placed.toPoint()) - box.topLeft());
    tip->show();
    tip->raise();
    m_tip = tip;
}

} // namespace DodiZavudiUI
