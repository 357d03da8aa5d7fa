/*
 * Paints a list of workouts as rows in a single widget and wraps it in a titled card. Geometry
 * comes from rowHeight(): painting, hit testing, the fixed height and scrolling all derive from
 * it, so they agree on where a row lies. Mouse and keyboard input end in open(), which calls the
 * function given at construction. The focused row is an index that setEntries() carries over to
 * new data by key, and it is kept while the widget itself has no focus.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutList.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"
#include "Platform/SymbolImages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

namespace {

using Style = TrainingWorkoutListStyle;

// These two fonts serve both measuring and drawing; a font changed in only one of those places
// would put the text out of line with the row height.
QFont dateFont() { return BramwickUICore::systemFont(Style::dateSize, QFont::Normal); }
QFont bodyFont() { return BramwickUICore::systemFont(Style::bodySize, QFont::Normal); }

} // namespace

TrainingWorkoutRows::TrainingWorkoutRows(QList<Entry> entries, bool showsType, std::function<void(const Entry&)> open,
                                         QWidget* parent)
    : QWidget(parent), m_showsType(showsType), m_open(std::move(open))
{
    // Without tracking, Qt sends move events only while a button is held, and the cursor wouldn't
    // change on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The ring shows only after keyboard input.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, this,
            qOverload<>(&QWidget::update));
    setEntries(std::move(entries));
}

// Replaces the rows and keeps the focus on the same workout. If the focused row is 1 and two newer
// workouts arrive above it, its key is found again at 3 and the focus moves there. If the key is
// gone, no row is focused.
void TrainingWorkoutRows::setEntries(QList<Entry> entries)
{
    // Must be taken before m_keys is replaced, since the index has a meaning only together with
    // the old keys.
    const std::optional<QString> focusedKey = m_focused ? std::optional(m_keys.value(*m_focused)) : std::nullopt;
    m_entries = std::move(entries);
    QList<QString> starts;
    for (const Entry& entry : m_entries)
        starts.append(entry.start);
    // One key per entry in the same order: m_keys and m_entries are both looked up by row number
    // and have to change together.
    m_keys = DodiZavudiKit::WorkoutSummaryView::keys(starts);
    m_focused.reset();
    if (focusedKey && m_keys.contains(*focusedKey))
        m_focused = int(m_keys.indexOf(*focusedKey));
    // The old index may now stand for another workout, so it is dropped until the mouse moves
    // again.
    m_hovered.reset();
    // The total is rounded up, not each row: 10 rows of 31.33 make 314 pixels, so the last row
    // isn't cut off.
    setFixedHeight(int(std::ceil(rowHeight() * m_entries.size())));
    updateGeometry();
    update();
}

double TrainingWorkoutRows::rowHeight() const
{
    // The separator above every row but the first counts with the row.
    const double line = std::max(QFontMetricsF(dateFont()).height(), QFontMetricsF(bodyFont()).height());
    return line + 2 * Style::rowPadding + Style::separatorWidth;
}

QRectF TrainingWorkoutRows::rowFrame(int row) const
{
    const double h = rowHeight();
    return QRectF(0, h * row + Style::separatorWidth, width(), h - Style::separatorWidth);
}

// Rounded outwards, so that a repaint of this rectangle also covers the partly filled pixels at
// the edges of a fractional row.
QRect TrainingWorkoutRows::rowRect(int row) const { return rowFrame(row).toAlignedRect(); }

// With rows 31 high, y = 70 gives row 2. A separator belongs to the row below it, and a position
// past the last row gives nothing, as can happen in the pixel gained by rounding up the height.
std::optional<int> TrainingWorkoutRows::rowAt(double y) const
{
    if (y < 0 || m_entries.isEmpty())
        return std::nullopt;
    const int row = int(y / rowHeight());
    return row < rowCount() ? std::optional(row) : std::nullopt;
}

QSize TrainingWorkoutRows::sizeHint() const
{
    return {BramwickUI::wholePoints(Style::idealWidth), int(std::ceil(rowHeight() * m_entries.size()))};
}

// The row isn't checked here, so callers must pass one that exists.
QString TrainingWorkoutRows::accessibleLabel(int row) const
{
    const Entry& entry = m_entries[row];
    QStringList parts{entry.date};
    if (m_showsType)
        parts.append(entry.type);
    parts.append(entry.amount);
    return parts.join(QStringLiteral(", "));
}

// Rows out of range and a missing callback are ignored. The callback gets a reference into
// m_entries, which stays good only until setEntries() replaces the list.
void TrainingWorkoutRows::open(int row)
{
    if (row >= 0 && row < rowCount() && m_open)
        m_open(m_entries[row]);
}

void TrainingWorkoutRows::paintEvent(QPaintEvent* event)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = rowHeight();
    // The range is half open and generous at its end. With rows 31 high, a repaint from y = 40 to
    // 99 gives first = 1 and last = ceil(3.19) + 1 = 5, so rows 1 to 4 are drawn, though row 3
    // already reaches y = 124.
    const int first = std::max(0, int(event->rect().top() / h));
    const int last = std::min(rowCount(), int(std::ceil(event->rect().bottom() / h)) + 1);
    m_painted = {first, last};
    const QFontMetricsF dateMetrics(dateFont());
    const QFontMetricsF bodyMetrics(bodyFont());
    for (int i = first; i < last; ++i) {
        const Entry& entry = m_entries[i];
        const double top = h * i;
        if (i > 0)
            painter.fillRect(QRectF(0, top, width(), Style::separatorWidth), palette.border);
        // One baseline serves the date, type and amount, so that texts in the two font sizes line
        // up.
        const double baseline = top + Style::separatorWidth + Style::rowPadding + bodyMetrics.ascent();
        painter.setFont(dateFont());
        painter.setPen(palette.muted);
        painter.drawText(QPointF(0, baseline), entry.date);
        // A date 60 wide still takes the minimum of 84, and the next part starts at 84 + 12 = 96.
        // A date 90.2 wide pushes it to 91 + 12 = 103 in its own row.
        double x =
            std::max(Style::dateMinWidth, std::ceil(dateMetrics.horizontalAdvance(entry.date))) + Style::partSpacing;
        if (m_showsType) {
            const QString symbol = DodiZavudiKit::WorkoutSportSymbol::name(entry.sport);
            Platform::SymbolImages::paint(
                painter,
                QRectF(x + Style::symbolInset, baseline - Style::symbolRise, Style::symbolSize, Style::symbolSize),
                symbol, QFont::Normal, palette.muted);
            x += Style::symbolWidth;
            painter.setFont(bodyFont());
            painter.setPen(palette.text);
            painter.drawText(QPointF(x, baseline), entry.type);
        }
        painter.setFont(bodyFont());
        painter.setPen(palette.text);
        painter.drawText(QPointF(width() - bodyMetrics.horizontalAdvance(entry.amount), baseline), entry.amount);
        if (m_focused == i && hasFocus() && KeyboardInputTracker::shared().lastInputWasKeyboard()) {
            const FocusRingLook look = FocusRingLook::of(DashboardFocusRingStyle::cursor, palette);
            painter.setPen(QPen(look.color, look.width));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(Shape::rounded(Style::ringRadius).path(rowFrame(i).marginsRemoved(Style::ringInsets)));
        }
    }
}

void TrainingWorkoutRows::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<int> row = rowAt(event->position().y());
    // The cursor is set only when the row under the pointer changes. Hovering isn't painted, so no
    // update is needed.
    if (row != m_hovered) {
        m_hovered = row;
        setCursor(row ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void TrainingWorkoutRows::leaveEvent(QEvent*)
{
    m_hovered.reset();
    unsetCursor();
}

void TrainingWorkoutRows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<int> row = rowAt(event->position().y())) {
        // Recorded before opening, so that a later return by Tab enters the list at the workout
        // that was clicked.
        m_focused = *row;
        open(*row);
    }
}

void TrainingWorkoutRows::keyPressEvent(QKeyEvent* event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (activates && m_focused) {
        open(*m_focused);
        event->accept();
        return;
    }
    // For an empty list this is -1, which the check before focusRow() turns away.
    const int last = rowCount() - 1;
    // With no focused row the keys count from row 0, so Down goes to row 1.
    const int at = m_focused.value_or(0);
    std::optional<int> to;
    switch (event->key()) {
    case Qt::Key_Up:
        to = std::max(at - 1, 0);
        break;
    case Qt::Key_Down:
        to = std::min(at + 1, last);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        break;
    }
    // Keypad keys carry their own modifier and are let through. With Shift, Ctrl or another
    // modifier the key goes on to the base class, so shortcuts in enclosing widgets can still get
    // it.
    if (to && last >= 0 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        focusRow(*to);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TrainingWorkoutRows::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_entries.isEmpty())
        return;
    // The list is one Tab stop: it is entered at the row the user left, the first at first.
    focusRow(m_focused && *m_focused < rowCount() ? *m_focused : 0);
}

void TrainingWorkoutRows::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Takes the ring off the screen; m_focused stays for the next time the list is entered.
    update();
}

void TrainingWorkoutRows::focusRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The row losing the ring and the row gaining it are both repainted, the first while m_focused
    // still names it.
    if (m_focused)
        update(rowRect(*m_focused));
    m_focused = row;
    update(rowRect(row));
    revealRow(row);
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The child number is the row index, the same numbering by which the list's accessible
        // element hands out its children.
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

void TrainingWorkoutRows::revealRow(int row)
{
    const QRect rect = rowRect(row);
    // The walk doesn't stop at the first scroll area, so a row inside nested areas is revealed in
    // each of them.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget()) {
            const QPoint centre = mapTo(area->widget(), rect.center());
            // The margin is measured from the row's centre: for a row 30 high it is 15 + 8 = 23 up
            // and down, which shows the whole row with 8 pixels to spare.
            area->ensureVisible(centre.x(), centre.y(), 0, rect.height() / 2 + Style::revealMargin);
        }
}

TrainingWorkoutList::TrainingWorkoutList(const QString& title, QList<DodiZavudiKit::WorkoutListEntry> entries,
                                         const std::optional<QString>& note, bool showsType,
                                         std::function<void(const DodiZavudiKit::WorkoutListEntry&)> open,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The gaps come from the margins of the heading and the note instead, so a list without a note
    // leaves no empty space at its end.
    column->setSpacing(0);
    auto* heading = new CardTitle(title, Style::titleSize);
    heading->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(Style::titleGap));
    column->addWidget(heading);
    m_rows = new TrainingWorkoutRows(std::move(entries), showsType, std::move(open));
    m_rows->setAccessibleName(title);
    column->addWidget(m_rows);
    if (note) {
        auto* line = new DashboardText(*note, Style::noteSize, QFont::Normal, &DashboardPalette::muted);
        line->setContentsMargins(0, BramwickUI::wholePoints(Style::noteGap), 0, 0);
        column->addWidget(line);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
    setAccessibleName(title);
}

} // namespace DodiZavudiUI
