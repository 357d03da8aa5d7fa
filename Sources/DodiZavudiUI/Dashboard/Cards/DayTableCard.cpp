/*
 * Builds and paints a table of days: a card with title and subtitle, a row of heads and scrolling
 * rows. The card measures its inner width with an empty probe widget and passes it to the grid,
 * which chooses columns and widths once for both header and rows, so the two line up. The rows
 * read their days from the store and follow its signals; pressing one asks the store to select its
 * day, and the mark comes back through those signals. Workouts cells with a fuller text can show
 * it in a tip, opened by the mouse or the keyboard cursor and placed in the card's coordinates.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"

#include "BramwickUI/Layout/WholePoints.h"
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

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::DayTableSection;
using Column = DayTableSection::Column;
namespace Metrics = DayTableMetrics;

namespace {

using Style = DayTableStyle;

// Painting and head placement take this through contentRect(), but showTip() subtracts
// workoutsLeading itself, so a change for workouts columns has to reach both.
double leadingPadding(const Column& column)
{
    return Metrics::kind(column) == Metrics::Kind::workouts ? Style::workoutsLeading : Style::cellLeading;
}
Qt::Alignment alignment(const Column& column)
{
    return Metrics::kind(column) == Metrics::Kind::metric ? Qt::AlignRight : Qt::AlignLeft;
}
QFont rowFont() { return BramwickUICore::systemFont(Style::textSize, QFont::Normal); }

// Each shown column's cell frame on a line starting at x = 0.
QList<QRectF> cellFrames(const QList<Column>& columns, const QHash<QString, double>& widths, double top)
{
    QList<QRectF> frames;
    double x = 0;
    for (const Column& column : columns) {
        // A column without a width gets an empty frame but keeps its place, because callers pair
        // frames and columns by index. Widths of 60 and 80 give frames from 0 to 60 and from 60 to
        // 140.
        const double width = widths.value(column.key, 0);
        frames.append(QRectF(x, top, width, Metrics::cellHeight));
        x += width;
    }
    return frames;
}

// The part of a cell its text may use. It turns out negative in width when the column is narrower
// than its two paddings.
QRectF contentRect(const QRectF& frame, const Column& column)
{
    return frame.adjusted(leadingPadding(column), 0, -Style::cellTrailing, 0);
}

void paintHairlines(QPainter& painter, const QList<QRectF>& frames, const DashboardPalette& palette)
{
    // The line starts at the frame's lower edge, outside the cell, so each table line has to be
    // higher than cellHeight by the hairline.
    for (const QRectF& frame : frames)
        painter.fillRect(QRectF(frame.left(), frame.bottom(), frame.width(), Style::hairlineWidth),
                         palette.ink(Style::hairlineOpacity));
}

constexpr double headSize = Style::textSize;

// A head at a size, showing a text.
void setHead(QWidget* head, double size, const QString& text)
{
    // Sortable columns have a button as head and the others a label; the font and text of each are
    // set in a different way.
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
    // A button draws with the font of its style, so its widget font would give wrong measures.
    return button ? ButtonLook::font(button->style()) : head->font();
}

// A head label shrinks to at most three quarters of its size before it is cut at its tail.
void fitHead(QWidget* head, const QString& text, double width)
{
    // Back to the full text and size first, since an earlier fit may have left the head smaller or
    // cut and its size hint with it.
    setHead(head, headSize, text);
    const double natural = head->sizeHint().width();
    if (natural <= width || natural <= 0)
        return;
    // Text does not scale quite in proportion: smaller steps until it fits or reaches the floor.
    const double smallest = headSize * Style::headShrink;
    // First guess in proportion: a head 100 wide with room for 80 starts at 0.8 of its size. With
    // room for only 10 the guess would be 0.1, and the floor is taken instead.
    double size = std::max(smallest, headSize * width / natural);
    setHead(head, size, text);
    while (head->sizeHint().width() > width && size > smallest) {
        // Stops exactly at the floor, which ends the loop even if the text is still too wide.
        size = std::max(smallest, size - Style::headShrinkStep);
        setHead(head, size, text);
    }
    const double over = head->sizeHint().width() - width;
    if (over > 0) {
        const QFontMetricsF metrics(headFont(head));
        // The size hint may hold more than the text, so the excess is taken off the text's own
        // width. With a hint of 90, room for 75 and a text of 84, the text is cut to 69 and the
        // other 6 points stay.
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
    // New widths alone keep the head widgets, and with them the keyboard focus. Heads are stored
    // by column key, so the keys within a table must differ.
    if (columns != m_columns) {
        m_columns = columns;
        qDeleteAll(m_heads);
        m_heads.clear();
        for (const Column& column : m_columns) {
            QWidget* head = nullptr;
            if (column.sortable) {
                // The action outlives this loop and the column list it reads, so it holds its own
                // copy of the key.
                const QString key = column.key;
                auto* button = new DashboardButton(
                    ButtonLabel::of(column.label), PlainButtonStyle{headSize, &DashboardPalette::muted},
                    [this, key] { m_store.toggleSort(key); }, this);
                button->setPointingHand(true);
                button->ringActivating(Shape::rounded(Style::headRingRadius));
                button->setAccessibleName(column.label);
                head = button;
            } else {
                auto* text = new DashboardText(column.label, headSize, QFont::Medium, &DashboardPalette::muted, this);
                text->setWordWrap(false);
                head = text;
            }
            // A child made after its parent was shown stays hidden until it is shown itself.
            head->show();
            m_heads.insert(column.key, head);
        }
        // The new buttons know nothing of the current sort yet.
        markSort();
    }
    place();
    update();
}

void DayTableHeader::markSort()
{
    // Sets the state on every button, so the one sorted by before loses it. Labels are passed
    // over, as their columns cannot be sorted.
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
        // Fitted before measuring, because the size hints below have to be those of the shrunken
        // or cut head.
        fitHead(head, m_columns[i].label, inner.width());
        // The lower bound matters for a column narrower than its paddings, whose inner width is
        // negative.
        const double width = std::max(0.0, std::min<double>(head->sizeHint().width(), inner.width()));
        const double height = std::min<double>(head->sizeHint().height(), Metrics::cellHeight);
        // With an inner cell from 20 to 100 and a head 50 wide, a right-aligned head starts at 50
        // and a left-aligned one at 20.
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
    // The same frames as in place(), so the lines end where the columns do.
    paintHairlines(painter, cellFrames(m_columns, m_widths, 0), palette);
}

namespace {

// One cell of a row: the marked row's fill, the text in its column's padding and alignment, the
// hairline under it.
class DayTableDelegate : public QStyledItemDelegate {
public:
    // The rows become the parent because a view does not own its delegate; the cast serves only
    // that, and painting reads the rows as const.
    explicit DayTableDelegate(const DayTableRows* rows)
        : QStyledItemDelegate(const_cast<DayTableRows*>(rows)), m_rows(rows)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QList<Column>& columns = m_rows->columns();
        // setTable() replaces the column list before the model, so for a moment an index of the
        // old model can lie beyond the list.
        if (index.column() >= columns.size())
            return;
        const Column& column = columns[index.column()];
        const DashboardPalette palette = paletteOf(m_rows);
        QRectF frame = m_rows->columnFrame(index.column(), option.rect);
        // The view's cell is a whole line high; cutting the frame to cellHeight leaves the strip
        // below it for the hairline.
        frame.setHeight(Metrics::cellHeight);
        painter->save();
        // Filled first and over the whole line, so that text and hairline lie on top.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, palette.hover);
        painter->setFont(rowFont());
        painter->setPen(palette.text);
        const QRectF inner = contentRect(frame, column);
        const QString text =
            QFontMetricsF(rowFont()).elidedText(index.data().toString(), Qt::ElideRight, inner.width());
        painter->drawText(inner, alignment(column) | Qt::AlignVCenter, text);
        paintHairlines(*painter, {frame}, palette);
        painter->restore();
    }

private:
    const DayTableRows* m_rows;
};

} // namespace

DayTableRows::DayTableRows(DodiZavudiKit::DashboardStore& store, QWidget* parent)
    : CardTableView(parent), m_store(store)
{
    setModel(&m_model);
    setItemDelegate(new DayTableDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(int(Metrics::linePitch));
    viewport()->setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    connect(this, &CardTableView::cellPressed, this, [this](const QModelIndex& index) { select(index.row()); });
    connect(&m_store, &DodiZavudiKit::DashboardStore::dayTableRowsChanged, this, [this] { refreshModel(); });
    // The mark follows the store, not the press: both signals lead to reading markedDay() again.
    connect(&m_store, &DodiZavudiKit::DashboardStore::selectedDayChanged, this, [this] { showMarked(); });
    connect(&m_store, &DodiZavudiKit::DashboardStore::briefPresentationChanged, this, [this] { showMarked(); });
    // The rows scroll under a shown tip: it follows its cell.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followTip(); });
}

void DayTableRows::setTable(const DayTableSection& table, const QList<Column>& columns,
                            const QHash<QString, double>& widths)
{
    m_table = table;
    m_columns = columns;
    setAccessibleName(table.title);
    // Needs the new columns, from which it builds the cells. The widths follow once the model has
    // those columns.
    refreshModel();
    QList<double> points;
    for (const Column& column : columns)
        points.append(widths.value(column.key, 0));
    setColumnWidths(points);
}

void DayTableRows::refreshModel()
{
    TextTableModel::Table texts;
    for (const Column& column : m_columns)
        texts.heads.append(column.label);
    // Looked up once for all rows; it is -1 when the shown columns include no workouts column.
    const int workouts = workoutsColumn();
    for (const DayTableSection::Row& row : m_store.dayTableRows()) {
        QStringList cells;
        for (const Column& column : m_columns)
            cells.append(cellText(row, column));
        texts.rows.append(cells);
        // Only a day with a full workouts text reads otherwise than it shows.
        QStringList spoken;
        if (row.workoutsFull && workouts >= 0) {
            // Filled only as far as the workouts column. If that is column 2, the list has two
            // empty texts and then the full one; for other days it stays empty.
            spoken.resize(workouts + 1);
            spoken[workouts] = *row.workoutsFull;
        }
        texts.spoken.append(spoken);
    }
    m_model.setTable(std::move(texts));
    // Comes last, because the mark is made of indexes into the table just set.
    showMarked();
}

void DayTableRows::showMarked()
{
    QItemSelection marked;
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    const std::optional<QString> day = m_store.markedDay();
    // The selection spans the row from first to last column. With no marked day, or one that is
    // not in the table, it stays empty and clears the earlier mark. Without columns there is no
    // last index to span to.
    for (int row = 0; day && row < rows.size() && m_model.columnCount() > 0; ++row)
        if (rows[row].day == *day)
            marked.select(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
    showSelected(marked);
}

// The row of the keyboard cursor, which moves independently of the marked day.
std::optional<int> DayTableRows::focusedRow() const
{
    return currentIndex().isValid() ? std::optional(currentIndex().row()) : std::nullopt;
}

// Searched anew at each call, since the shown columns change with the available width.
int DayTableRows::workoutsColumn() const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (Metrics::kind(m_columns[c]) == Metrics::Kind::workouts)
            return c;
    return -1;
}

bool DayTableRows::workoutsCellFocused() const
{
    // Looks at the cursor only, not at hasFocus(). focusOutEvent() relies on that, as it asks when
    // the focus has already gone.
    return currentIndex().isValid() && currentIndex().column() == workoutsColumn() &&
           hasFullWorkouts(currentIndex().row());
}

void DayTableRows::setTips(DayTableTipState* tips, QWidget* tipSpace)
{
    // While no tip state is set, showing, hiding and following a tip do nothing. The space must be
    // an ancestor of the viewport, because cell positions are mapped up to it.
    m_tips = tips;
    m_tipSpace = tipSpace;
}

std::optional<QRectF> DayTableRows::workoutsCell(int row) const
{
    const int column = workoutsColumn();
    if (column < 0)
        return std::nullopt;
    // In viewport coordinates, so it shifts with scrolling and can lie above or below the visible
    // part.
    return columnFrame(column, QRect(0, rowViewportPosition(row), 0, int(Metrics::cellHeight)));
}

bool DayTableRows::hasFullWorkouts(int row) const
{
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    // Also tells that a workouts column is shown, which lets callers read workoutsCell() without
    // checking it. The bounds matter because rows from the view are looked up in the store's list.
    return row >= 0 && row < rows.size() && rows[row].workoutsFull && workoutsColumn() >= 0;
}

void DayTableRows::showTip(int row)
{
    if (!m_tips || !hasFullWorkouts(row))
        return;
    const DayTableSection::Row& day = m_store.dayTableRows().at(row);
    const QRectF cell = *workoutsCell(row);
    // The room the short text has inside its paddings, against the width it would need uncut;
    // adds() gets both along with the two texts and decides whether a tip is worth showing.
    const double textWidth = cell.width() - Style::workoutsLeading - Style::cellTrailing;
    const double idealWidth = QFontMetricsF(rowFont()).horizontalAdvance(day.workoutsShort);
    if (!DayTableTipState::adds(day.workoutsFull, day.workoutsShort, textWidth, idealWidth))
        return;
    const QWidget* space = m_tipSpace ? m_tipSpace : this;
    m_tips->show({day.day, *day.workoutsFull, QRectF(viewport()->mapTo(space, cell.topLeft().toPoint()), cell.size())});
}

void DayTableRows::hideTip(int row)
{
    // Tips go by day, so the row is translated with the current list; a row that no longer exists
    // is skipped.
    if (m_tips && row >= 0 && row < m_store.dayTableRows().size())
        m_tips->hide(m_store.dayTableRows().at(row).day);
}

void DayTableRows::followTip()
{
    if (!m_tips || !m_tips->current())
        return;
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    // Looked up by day, because the tip stores no row. A day no longer in the table leaves the tip
    // where it is.
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].day == m_tips->current()->day) {
            if (const std::optional<QRectF> cell = workoutsCell(row))
                m_tips->move(
                    rows[row].day,
                    QRectF(viewport()->mapTo(m_tipSpace ? m_tipSpace : this, cell->topLeft().toPoint()), cell->size()));
            return;
        }
}

void DayTableRows::mouseMoveEvent(QMouseEvent* event)
{
    std::optional<int> over;
    const QModelIndex at = indexAt(event->position().toPoint());
    // The full-text check has to stand before the cell is read, as it proves there is one. The
    // cell ends above the hairline, so that strip does not count as hovering.
    if (at.isValid() && at.column() == workoutsColumn() && hasFullWorkouts(at.row()) &&
        workoutsCell(at.row())->contains(event->position()))
        over = at.row();
    // Acts only when the hovered row changes, so moves within a cell do not show the tip again.
    // The old tip is hidden before the new one is shown.
    if (over != m_hovered) {
        if (m_hovered)
            hideTip(*m_hovered);
        m_hovered = over;
        if (over)
            showTip(*over);
    }
    CardTableView::mouseMoveEvent(event);
}

bool DayTableRows::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        if (m_hovered)
            hideTip(*m_hovered);
        // Without this, coming back to the same cell would look like no change and show no tip.
        m_hovered.reset();
    }
    return CardTableView::viewportEvent(event);
}

// The cursor on a workouts cell with a full text shows the tip, as the cell's own focus would.
void DayTableRows::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CardTableView::currentChanged(current, previous);
    // Hides the tip of the cell left behind before the new one's is shown.
    if (previous.isValid() && previous.column() == workoutsColumn())
        hideTip(previous.row());
    // The cursor can also move while the focus is elsewhere, and then no tip opens.
    if (hasFocus() && workoutsCellFocused()) {
        // The tip's own scrolling into view must not close it.
        if (const FloatingTipRegistryRef registry = floatingTipRegistryOf(this))
            registry->holdScroll(Style::tipScrollHoldSeconds);
        // Scrolled first, so the tip is placed at the cell's final position.
        scrollTo(current);
        showTip(current.row());
    }
}

void DayTableRows::focusOutEvent(QFocusEvent* event)
{
    CardTableView::focusOutEvent(event);
    if (workoutsCellFocused())
        hideTip(currentIndex().row());
}

// In a workouts cell with a tip the keys do nothing, so they do not open the day.
bool DayTableRows::pressByKey(const QModelIndex& index)
{
    return workoutsCellFocused() || CardTableView::pressByKey(index);
}

QString DayTableRows::copyText(const QModelIndex& index) const { return accessibleLabel(index.row()); }

// The focused row's ring, or the workouts cell's while the cursor is on one with a tip.
QRectF DayTableRows::cursorRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    if (workoutsCellFocused())
        return *workoutsCell(current.row());
    return QRect(0, rowViewportPosition(current.row()), viewport()->width(), rowHeight(current.row()));
}

QString DayTableRows::cellText(const DayTableSection::Row& row, const Column& column)
{
    // The workouts text is a field of the row itself and is not looked up by key. For other
    // columns a missing cell gives an empty text, which keeps later cells under their heads.
    if (Metrics::kind(column) == Metrics::Kind::workouts)
        return row.workoutsShort;
    const DayTableSection::Cell* cell = row.cell(column.key);
    return cell ? cell->text : QString();
}

QString DayTableRows::accessibleLabel(int row) const
{
    // Reads the list without a bounds check, so the caller has to pass an existing row.
    return m_table.accessibilityLabel(m_store.dayTableRows().at(row));
}

void DayTableRows::select(int row)
{
    const QList<DayTableSection::Row>& rows = m_store.dayTableRows();
    // The row may come from a press or from assistive technology, and the store's list may have
    // become shorter meanwhile. Nothing is marked here; showMarked() does that when the store
    // signals a change.
    if (row < 0 || row >= rows.size())
        return;
    BramwickUI::startTask(m_store.selectDay(rows[row].day, std::nullopt, DodiZavudiKit::DashboardSectionID::dayTable,
                                            std::nullopt, std::nullopt));
}

DayTableGrid::DayTableGrid(DodiZavudiKit::DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new DayTableHeader(store);
    column->addWidget(m_header);
    m_rows = new DayTableRows(store);
    column->addWidget(m_rows);
    const auto fitHeight = [this] {
        // The height comes from the number of rows in the store. The rows connected to the same
        // signal when they were made, so their model is refreshed before the height changes.
        m_rows->setFixedHeight(int(std::lround(Metrics::rowAreaHeight(m_store.dayTableRows().size()))));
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
        m_closer = new FloatingTipCloser(m_rows);
}

void DayTableGrid::setTable(const DayTableSection& table, double available)
{
    // Widths are shared out among the columns that remain after the choice, and both parts get the
    // same result; computing them apart could let heads and cells drift.
    const QList<Column> columns = Metrics::visibleColumns(table.columns, available);
    const QHash<QString, double> widths = Metrics::fittingWidths(columns, available);
    m_header->setColumns(columns, widths);
    m_rows->setTable(table, columns, widths);
}

DayTableCard::DayTableCard(DodiZavudiKit::DashboardStore& store, DayTableSection table, QWidget* parent)
    : QWidget(parent), m_store(store), m_table(std::move(table))
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new CardTitle(QString(), Style::titleSize);
    column->addWidget(m_title);
    m_subtitle = new DashboardText(QString(), Style::subtitleSize, QFont::Normal, &DashboardPalette::muted);
    m_subtitle->setSelectable(true);
    m_subtitle->setContentsMargins(0, BramwickUI::wholePoints(Style::subtitleGap), 0, 0);
    column->addWidget(m_subtitle);
    // An empty widget of no height in the card's column, so its width is the width inside the
    // card's padding.
    m_probe = new QWidget;
    m_probe->setFixedHeight(0);
    m_probe->installEventFilter(this);
    column->addWidget(m_probe);
    m_grid = new DayTableGrid(store);
    m_grid->setContentsMargins(0, BramwickUI::wholePoints(Style::gridGap), 0, 0);
    column->addWidget(m_grid);
    auto* tips = new DayTableTipState(this);
    new DayTableTip(*tips, this); // owned by the card
    // The card is the space for tips, so cell positions are given in its coordinates rather than
    // in those of the scrolling viewport.
    m_grid->rows()->setTips(tips, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(dashboardCard(inner, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this));
    // Fills the title, subtitle and grid, so all three have to exist by now.
    refresh();
}

void DayTableCard::setTable(DayTableSection table)
{
    // An equal table would only repeat the fitting and the model's rebuild. Changed rows need no
    // call here, as the rows widget listens to the store itself.
    if (table == m_table)
        return;
    m_table = std::move(table);
    refresh();
}

void DayTableCard::refresh()
{
    m_title->setText(m_table.title);
    m_subtitle->setText(m_table.subtitle);
    // Uses the last measured width, so a new table is fitted at once without waiting for a resize.
    m_grid->setTable(m_table, m_available);
}

bool DayTableCard::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts only to a real change of width: zero comes before the layout has run, and an
    // unchanged width would fit all columns again for nothing.
    if (watched == m_probe && event->type() == QEvent::Resize && m_probe->width() > 0 &&
        m_probe->width() != m_available) {
        m_available = m_probe->width();
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace DodiZavudiUI
