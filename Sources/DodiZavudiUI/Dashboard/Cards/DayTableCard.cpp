#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"

#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableMetrics.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableTip.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::DayTableSection;
using Column = DayTableSection::Column;
namespace Metrics = DayTableMetrics;

namespace {

constexpr double trailingPadding = 4.8;

double leadingPadding(const Column& column) { return Metrics::kind(column) == Metrics::Kind::workouts ? 11.2 : 4.8; }
Qt::Alignment alignment(const Column& column)
{
    return Metrics::kind(column) == Metrics::Kind::metric ? Qt::AlignRight : Qt::AlignLeft;
}
QFont rowFont() { return BramwickUICore::systemFont(12.2, QFont::Normal); }

// Each shown column's cell frame on a line starting at x = 0.
QList<QRectF> cellFrames(const QList<Column>& columns, const QHash<QString, double>& widths, double top)
{
    QList<QRectF> frames;
    double x = 0;
    for (const Column& column : columns) {
        const double width = widths.value(column.key, 0);
        frames.append(QRectF(x, top, width, Metrics::cellHeight));
        x += width;
    }
    return frames;
}

QRectF contentRect(const QRectF& frame, const Column& column)
{
    return frame.adjusted(leadingPadding(column), 0, -trailingPadding, 0);
}

void paintHairlines(QPainter& painter, const QList<QRectF>& frames, const DashboardPalette& palette)
{
    for (const QRectF& frame : frames)
        painter.fillRect(QRectF(frame.left(), frame.bottom(), frame.width(), 1), palette.ink(0.04));
}

constexpr double headSize = 12.2;
constexpr double headShrink = 0.75;

// A head at a size, showing a text.
void setHead(QWidget* head, double size, const QString& text)
{
    if (auto* button = qobject_cast<DashboardButton*>(head)) {
        button->setStyle(PlainButtonStyle{size, &DashboardPalette::muted});
        button->setLabel(ButtonLabel::of(text));
    } else if (auto* label = qobject_cast<QLabel*>(head)) {
        label->setFont(BramwickUICore::systemFont(size, QFont::Medium));
        label->setText(text);
    }
}

QFont headFont(const QWidget* head)
{
    const auto* button = qobject_cast<const DashboardButton*>(head);
    return button ? ButtonLook::font(button->style()) : head->font();
}

// A head label shrinks to at most three quarters of its size before it is cut at its tail.
void fitHead(QWidget* head, const QString& text, double width)
{
    setHead(head, headSize, text);
    const double natural = head->sizeHint().width();
    if (natural <= width || natural <= 0)
        return;
    // Text does not scale quite in proportion: smaller steps until it fits or reaches the floor.
    const double smallest = headSize * headShrink;
    double size = std::max(smallest, headSize * width / natural);
    setHead(head, size, text);
    while (head->sizeHint().width() > width && size > smallest) {
        size = std::max(smallest, size - 0.1);
        setHead(head, size, text);
    }
    const double over = head->sizeHint().width() - width;
    if (over > 0) {
        const QFontMetricsF metrics(headFont(head));
        setHead(head, size, metrics.elidedText(text, Qt::ElideRight, metrics.horizontalAdvance(text) - over));
        // Read in full all the same.
        head->setAccessibleName(text);
    }
}

} // namespace

DayTableHeader::DayTableHeader(DodiZavudiKit::DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setFixedHeight(int(Metrics::linePitch));
    connect(&m_store, &DodiZavudiKit::DashboardStore::sortChanged, this, [this] { markSort(); });
}

void DayTableHeader::setColumns(const QList<Column>& columns, const QHash<QString, double>& widths)
{
    m_widths = widths;
    if (columns != m_columns) {
        m_columns = columns;
        qDeleteAll(m_heads);
        m_heads.clear();
        for (const Column& column : m_columns) {
            QWidget* head = nullptr;
            if (column.sortable) {
                const QString key = column.key;
                auto* button = new DashboardButton(ButtonLabel::of(column.label), PlainButtonStyle{headSize, &DashboardPalette::muted},
                                                   [this, key] { m_store.toggleSort(key); }, this);
                button->setPointingHand(true);
                button->ringActivating(Shape::rounded(3));
                button->setAccessibleName(column.label);
                head = button;
            } else {
                auto* text = new DashboardText(column.label, headSize, QFont::Medium, &DashboardPalette::muted, this);
                text->setWordWrap(false);
                head = text;
            }
            head->show();
            m_heads.insert(column.key, head);
        }
        markSort();
    }
    place();
    update();
}

void DayTableHeader::markSort()
{
    for (auto it = m_heads.begin(); it != m_heads.end(); ++it)
        if (auto* button = qobject_cast<DashboardButton*>(it.value()))
            button->setAccessibleSelected(m_store.sort().key == it.key());
}

void DayTableHeader::place()
{
    const QList<QRectF> frames = cellFrames(m_columns, m_widths, 0);
    for (int i = 0; i < m_columns.size(); ++i) {
        QWidget* head = m_heads.value(m_columns[i].key);
        const QRectF inner = contentRect(frames[i], m_columns[i]);
        fitHead(head, m_columns[i].label, inner.width());
        const double width = std::max(0.0, std::min<double>(head->sizeHint().width(), inner.width()));
        const double height = std::min<double>(head->sizeHint().height(), Metrics::cellHeight);
        const double x = alignment(m_columns[i]) & Qt::AlignRight ? inner.right() - width : inner.left();
        head->setGeometry(QRectF(x, (Metrics::cellHeight - height) / 2, width, height).toRect());
    }
}

void DayTableHeader::resizeEvent(QResizeEvent*) { place(); }

void DayTableHeader::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette.card);
    paintHairlines(painter, cellFrames(m_columns, m_widths, 0), palette);
}

DayTableRows::DayTableRows(DodiZavudiKit::DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    connect(&m_store, &DodiZavudiKit::DashboardStore::dayTableRowsChanged, this, [this] {
        refreshModel();
        updateGeometry();
        update();
    });
    connect(&m_store, &DodiZavudiKit::DashboardStore::selectedDayChanged, this, [this] { update(); });
    connect(&m_store, &DodiZavudiKit::DashboardStore::briefPresentationChanged, this, [this] { update(); });
}

void DayTableRows::setTable(const DayTableSection& table)
{
    m_table = table;
    setAccessibleName(table.title);
    refreshModel();
}

void DayTableRows::refreshModel()
{
    TextTableModel::Table texts;
    for (const Column& column : m_columns)
        texts.heads.append(column.label);
    for (const DayTableSection::Row& row : m_store.dayTableRows()) {
        QStringList cells;
        for (const Column& column : m_columns)
            cells.append(Metrics::kind(column) == Metrics::Kind::workouts ? row.workoutsFull.value_or(row.workoutsShort)
                                                                          : cellText(row, column));
        texts.rows.append(cells);
    }
    m_model.setTable(std::move(texts));
}

QRect DayTableRows::cellRect(Cell cell) const
{
    const QList<QRectF> frames = cellFrames(m_columns, m_widths, Metrics::linePitch * cell.row);
    return cell.column >= 0 && cell.column < frames.size() ? frames[cell.column].toRect() : QRect();
}

std::optional<PaintedTable::Cell> DayTableRows::focusedCell() const
{
    if (!m_focused)
        return std::nullopt;
    int column = 0;
    for (int c = 0; m_cellFocused && c < m_columns.size(); ++c)
        if (Metrics::kind(m_columns[c]) == Metrics::Kind::workouts)
            column = c;
    return Cell{*m_focused, column};
}

bool DayTableRows::pressCell(Cell cell)
{
    select(cell.row);
    return true;
}

void DayTableRows::contextMenuEvent(QContextMenuEvent* event)
{
    const std::optional<int> row = rowAt(event->pos().y());
    if (!row)
        return QWidget::contextMenuEvent(event);
    QMenu* menu = copyMenu(this, accessibleLabel(*row));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DayTableRows::setTips(DayTableTipState* tips, QWidget* tipSpace)
{
    m_tips = tips;
    m_tipSpace = tipSpace;
}

std::optional<QRectF> DayTableRows::workoutsCell(int row) const
{
    const QList<QRectF> frames = cellFrames(m_columns, m_widths, Metrics::linePitch * row);
    for (int c = 0; c < m_columns.size(); ++c)
        if (Metrics::kind(m_columns[c]) == Metrics::Kind::workouts)
            return frames[c];
    return std::nullopt;
}

bool DayTableRows::hasFullWorkouts(int row) const
{
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    return row >= 0 && row < rows.size() && rows[row].workoutsFull && workoutsCell(row);
}

void DayTableRows::showTip(int row)
{
    if (!m_tips || !hasFullWorkouts(row))
        return;
    const DayTableSection::Row& day = m_store.dayTableRows().at(row);
    const QRectF cell = *workoutsCell(row);
    const double textWidth = cell.width() - 11.2 - 4.8;
    const double idealWidth = QFontMetricsF(rowFont()).horizontalAdvance(day.workoutsShort);
    if (!DayTableTipState::adds(day.workoutsFull, day.workoutsShort, textWidth, idealWidth))
        return;
    const QWidget* space = m_tipSpace ? m_tipSpace : this;
    m_tips->show({day.day, *day.workoutsFull, QRectF(mapTo(space, cell.topLeft().toPoint()), cell.size())});
}

void DayTableRows::hideTip(int row)
{
    if (m_tips && row >= 0 && row < m_store.dayTableRows().size())
        m_tips->hide(m_store.dayTableRows().at(row).day);
}

void DayTableRows::leaveWorkoutsCell()
{
    if (!m_cellFocused)
        return;
    m_cellFocused = false;
    if (m_focused)
        hideTip(*m_focused);
    update();
}

void DayTableRows::mouseMoveEvent(QMouseEvent* event)
{
    std::optional<int> over = rowAt(event->position().y());
    if (over && !(hasFullWorkouts(*over) && workoutsCell(*over)->contains(event->position())))
        over.reset();
    if (over != m_hovered) {
        if (m_hovered)
            hideTip(*m_hovered);
        m_hovered = over;
        if (over)
            showTip(*over);
    }
    QWidget::mouseMoveEvent(event);
}

void DayTableRows::leaveEvent(QEvent* event)
{
    if (m_hovered)
        hideTip(*m_hovered);
    m_hovered.reset();
    QWidget::leaveEvent(event);
}

// The rows scroll by moving: a shown tip follows its cell.
void DayTableRows::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!m_tips || !m_tips->current())
        return;
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].day == m_tips->current()->day) {
            if (const std::optional<QRectF> cell = workoutsCell(row))
                m_tips->move(rows[row].day, QRectF(mapTo(m_tipSpace ? m_tipSpace : this, cell->topLeft().toPoint()),
                                                   cell->size()));
            return;
        }
}

// Tab goes from the focused row into its workouts cell, when the day has a full text, and back.
bool DayTableRows::focusNextPrevChild(bool next)
{
    if (hasFocus() && next && !m_cellFocused && m_focused && hasFullWorkouts(*m_focused)) {
        m_cellFocused = true;
        // The tip's own scrolling into view must not close it.
        if (const FloatingTipRegistryRef registry = floatingTipRegistryOf(this))
            registry->holdScroll(0.25);
        showTip(*m_focused);
        update();
        reportFocusedCell(this, *focusedCell());
        return true;
    }
    if (hasFocus() && !next && m_cellFocused) {
        leaveWorkoutsCell();
        reportFocusedCell(this, *focusedCell());
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void DayTableRows::setColumns(const QList<Column>& columns, const QHash<QString, double>& widths)
{
    m_columns = columns;
    m_widths = widths;
    refreshModel();
    update();
}

QSize DayTableRows::sizeHint() const
{
    return QSize(0, int(Metrics::linePitch * double(m_store.dayTableRows().size())));
}

std::optional<int> DayTableRows::rowAt(double y) const
{
    const int row = int(std::floor(y / Metrics::linePitch));
    if (y < 0 || row >= m_store.dayTableRows().size())
        return std::nullopt;
    return row;
}

QString DayTableRows::cellText(const DayTableSection::Row& row, const Column& column)
{
    if (Metrics::kind(column) == Metrics::Kind::workouts)
        return row.workoutsShort;
    const DayTableSection::Cell* cell = row.cell(column.key);
    return cell ? cell->text : QString();
}

int DayTableRows::rowCount() const { return int(m_store.dayTableRows().size()); }

bool DayTableRows::isMarked(int row) const
{
    return row >= 0 && row < rowCount() && m_store.markedDay() == m_store.dayTableRows().at(row).day;
}

QString DayTableRows::accessibleLabel(int row) const { return m_table.accessibilityLabel(m_store.dayTableRows().at(row)); }

void DayTableRows::paintEvent(QPaintEvent* event)
{
    const DashboardPalette palette = paletteOf(this);
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    const std::optional<QString> marked = m_store.markedDay();
    QPainter painter(this);
    painter.setFont(rowFont());
    const QFontMetricsF metrics(rowFont());
    const int first = std::max(0, int(event->rect().top() / Metrics::linePitch));
    const int last = std::min(int(rows.size()) - 1, int(event->rect().bottom() / Metrics::linePitch));
    for (int i = first; i <= last; ++i) {
        const double top = Metrics::linePitch * i;
        const QRectF line(0, top, width(), Metrics::linePitch);
        if (marked == rows[i].day)
            painter.fillRect(line, palette.hover);
        const QList<QRectF> frames = cellFrames(m_columns, m_widths, top);
        painter.setPen(palette.text);
        for (int c = 0; c < m_columns.size(); ++c) {
            const QRectF inner = contentRect(frames[c], m_columns[c]);
            const QString text = metrics.elidedText(cellText(rows[i], m_columns[c]), Qt::ElideRight, inner.width());
            painter.drawText(inner, alignment(m_columns[c]) | Qt::AlignVCenter, text);
        }
        paintHairlines(painter, frames, palette);
        if (hasFocus() && m_focused == i) {
            QPen pen(palette.cursor, 2);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF ring = m_cellFocused && workoutsCell(i) ? *workoutsCell(i) : line;
            painter.drawRect(ring.adjusted(1, 1, -1, -1));
        }
    }
}

void DayTableRows::select(int row)
{
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    if (row < 0 || row >= rows.size())
        return;
    BramwickUI::startTask(m_store.selectDay(rows[row].day, std::nullopt, DodiZavudiKit::DashboardSectionID::dayTable,
                                            std::nullopt, std::nullopt));
}

void DayTableRows::moveFocus(int row)
{
    const int count = int(m_store.dayTableRows().size());
    if (count == 0)
        return;
    m_focused = std::clamp(row, 0, count - 1);
    update();
    reportFocusedCell(this, {*m_focused, 0});
    Q_EMIT focusedRowChanged(*m_focused);
}

void DayTableRows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const std::optional<int> row = rowAt(event->position().y())) {
        m_focused = *row;
        select(*row);
        update();
    }
}

void DayTableRows::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // In the workouts cell these keys do nothing, so they do not open the day.
        if (m_focused && !m_cellFocused)
            select(*m_focused);
        event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        leaveWorkoutsCell();
        moveFocus(event->key() == Qt::Key_Down ? m_focused.value_or(-1) + 1 : m_focused.value_or(1) - 1);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DayTableRows::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!m_focused || *m_focused >= m_store.dayTableRows().size())
        moveFocus(0);
    update();
}

void DayTableRows::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    leaveWorkoutsCell();
    update();
}

DayTableGrid::DayTableGrid(DodiZavudiKit::DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new DayTableHeader(store);
    column->addWidget(m_header);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rows = new DayTableRows(store);
    m_scroll->setWidget(m_rows);
    // The card shows through: the scroll area fills its widget by default.
    m_rows->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(m_scroll);
    connect(m_rows, &DayTableRows::focusedRowChanged, this, [this](int row) {
        m_scroll->ensureVisible(0, int(Metrics::linePitch * (row + 0.5)), 0, int(Metrics::linePitch / 2));
    });
    const auto fitHeight = [this] {
        m_scroll->setFixedHeight(int(std::lround(Metrics::rowAreaHeight(m_store.dayTableRows().size()))));
    };
    connect(&m_store, &DodiZavudiKit::DashboardStore::dayTableRowsChanged, this, fitHeight);
    fitHeight();
}

// Made once the grid stands on the page, so the rows' closer reports to the page's registry: scrolling
// the rows closes an open tip as scrolling the page does.
void DayTableGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_closer)
        m_closer = new FloatingTipCloser(m_scroll);
}

void DayTableGrid::setTable(const DayTableSection& table, double available)
{
    const QList<Column> columns = Metrics::visibleColumns(table.columns, available);
    const QHash<QString, double> widths = Metrics::fittingWidths(columns, available);
    m_header->setColumns(columns, widths);
    m_rows->setTable(table);
    m_rows->setColumns(columns, widths);
}

DayTableCard::DayTableCard(DodiZavudiKit::DashboardStore& store, DayTableSection table, QWidget* parent)
    : QWidget(parent), m_store(store), m_table(std::move(table))
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new CardTitle(QString(), 14.7);
    column->addWidget(m_title);
    m_subtitle = new DashboardText(QString(), 12.5, QFont::Normal, &DashboardPalette::muted);
    m_subtitle->setSelectable(true);
    m_subtitle->setContentsMargins(0, 5, 0, 0);
    column->addWidget(m_subtitle);
    m_probe = new QWidget;
    m_probe->setFixedHeight(0);
    m_probe->installEventFilter(this);
    column->addWidget(m_probe);
    m_grid = new DayTableGrid(store);
    m_grid->setContentsMargins(0, 11, 0, 0);
    column->addWidget(m_grid);
    m_tips = new DayTableTipState(this);
    m_tipLayer = new DayTableTip(*m_tips, this);
    m_grid->rows()->setTips(m_tips, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(dashboardCard(inner, 16, 16.8, 14.4, std::nullopt, this));
    refresh();
}

void DayTableCard::setTable(DayTableSection table)
{
    if (table == m_table)
        return;
    m_table = std::move(table);
    refresh();
}

void DayTableCard::refresh()
{
    m_title->setText(m_table.title);
    m_subtitle->setText(m_table.subtitle);
    m_grid->setTable(m_table, m_available);
}

bool DayTableCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_probe && event->type() == QEvent::Resize && m_probe->width() > 0 && m_probe->width() != m_available) {
        m_available = m_probe->width();
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace DodiZavudiUI
