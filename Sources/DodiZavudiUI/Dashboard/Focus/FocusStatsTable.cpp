/*
 * Builds the statistics under the chart: a range line, a grid of values with a copy button,
 * cumulative lines and an error line. FocusStatsTable owns one column whose range and error
 * widgets persist, while setContent() replaces the table and cumulative lines when the statistics
 * differ. TableWithCopy builds the grid and button twice, side by side and stacked, and lets
 * ViewThatFits choose. Each button runs its own CopyFeedback, whose state drives its caption, text
 * colour, size and announcement.
 */
#include "DodiZavudiUI/Dashboard/Focus/FocusStatsTable.h"

#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "Platform/Pasteboard.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFocusStats;
using DodiZavudiKit::CopyFeedback;

namespace {

using Style = FocusStatsStyle;
using BramwickUI::wholePoints;

constexpr double gridFontSize = Style::gridTextSize;
// The button's focus ring, fill, border and hit area all use this one shape, so a change of radius
// keeps them aligned.
const Shape copyShape = Shape::rounded(Style::copyRadius);

// A grid cell: one line at its natural width, with room around it.
DashboardText* cellText(const QString& text, QFont::Weight weight = QFont::Normal,
                        DashboardText::Role color = &DashboardPalette::text)
{
    auto* cell = new DashboardText(text, gridFontSize, weight, color);
    cell->setWordWrap(false);
    // The margins are left 0, top 4.8, right 9.6 and bottom 4.8 before rounding. The cells thus
    // bring the gaps between columns themselves, and StatsGrid can set its spacing to 0.
    cell->setContentsMargins(wholePoints(Style::cellPadding));
    return cell;
}

// A value and its date in the muted colour, as one text; rebuilt when the palette changes.
class ValueCell : public DashboardText {
public:
    ValueCell(QString value, QString date)
        : DashboardText(QString(), gridFontSize, QFont::Normal, &DashboardPalette::text), m_value(std::move(value)),
          m_date(std::move(date))
    {
        setWordWrap(false);
        setContentsMargins(wholePoints(Style::cellPadding));
        setTextFormat(Qt::RichText);
        rebuild();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        DashboardText::changeEvent(event);
        // The muted colour is written into the markup as a fixed value, so a palette change would
        // leave the old colour in the date unless the text is built again.
        if (event->type() == QEvent::PaletteChange)
            rebuild();
    }

private:
    void rebuild()
    {
        // Both parts are escaped because the label reads its text as rich text, where a value such
        // as "<1" would otherwise be taken for markup.
        setText(m_value.toHtmlEscaped() + QStringLiteral(" <span style=\"color:%1\">%2</span>") .arg(
                                              paletteOf(this).muted.name(QColor::HexArgb), m_date.toHtmlEscaped()));
        // Assistive technology gets the plain words, without the span and its colour.
        setAccessibleName(m_value + QLatin1Char(' ') + m_date);
    }

    QString m_value;
    QString m_date;
};

// The series' colour dot; a colour that does not parse keeps its room but draws nothing.
class SeriesDot : public QWidget {
public:
    explicit SeriesDot(const QString& color) : m_color(coreColor(color))
    {
        setFixedSize(wholePoints(Style::dotSize), wholePoints(Style::dotSize));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_color)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    std::optional<QColor> m_color;
};

// The row's padding sits on the outer layout and equals that of cellText(), so the series name
// lines up with the values. The dot and the name are centred on each other.
QWidget* rowHead(const ChartFocusStats::Table::Row& row)
{
    auto* head = new QWidget;
    auto* layout = new QHBoxLayout(head);
    layout->setContentsMargins(wholePoints(Style::cellPadding));
    layout->setSpacing(wholePoints(Style::dotGap));
    layout->addWidget(new SeriesDot(row.color), 0, Qt::AlignVCenter);
    auto* name = new DashboardText(row.name, gridFontSize, QFont::DemiBold, &DashboardPalette::text);
    name->setWordWrap(false);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    return head;
}

// The colour is read at each paint, so this line needs no rebuild when the palette changes, unlike
// ValueCell.
class Rule : public QWidget {
public:
    Rule() { setFixedHeight(wholePoints(Style::ruleWidth)); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), paletteOf(this).border); }
};

} // namespace

CopyTableButton::CopyTableButton(ChartFocusStats::Copy copy, QWidget* parent)
    : DashboardControl(parent), m_copy(std::move(copy))
{
    setPointingHand(true);
    setFocusRing(DashboardFocusRing{copyShape, DashboardFocusRingStyle::cursor, [this] { perform(); },
                                    [this](bool) { update(); }});
    setAction([this] { perform(); });
    setAccessibleName(caption());
    connect(&m_feedback, &CopyFeedback::stateChanged, this, &CopyTableButton::stateChanged);
    connect(this, &DashboardControl::hoveredChanged, this, [this] { update(); });
    // highlighted() depends on the kind of the last input, so the background must be redrawn when
    // that changes while the button has focus.
    connect(&KeyboardInputTracker::shared(), &KeyboardInputTracker::lastInputWasKeyboardChanged, this,
            [this] { update(); });
    announcesStatus(this, QString());
}

// Painting, sizing and the accessible name all take their text from here, which keeps them in step
// with the feedback state.
QString CopyTableButton::caption() const
{
    switch (m_feedback.state()) {
    case CopyFeedback::State::copied:
        return m_copy.copied;
    case CopyFeedback::State::failed:
        return m_copy.failed;
    case CopyFeedback::State::idle:
        break;
    }
    return m_copy.label;
}

bool CopyTableButton::highlighted() const
{
    // Focus alone does not highlight: after a mouse click the button may keep focus, yet the hover
    // fill goes when the pointer leaves.
    return isHovered() || (hasFocus() && KeyboardInputTracker::shared().lastInputWasKeyboard());
}

QFont CopyTableButton::captionFont() { return BramwickUICore::systemFont(gridFontSize, QFont::Normal); }

QSizeF CopyTableButton::visualSize() const
{
    const QFontMetricsF metrics(captionFont());
    // The width follows the current caption, so it changes with the copy state. An advance of 61.3
    // gives 62 + 24 = 86, and a text height of 14.5 gives 14.5 + 11.2 = 25.7, rounded up to 26.
    return QSizeF(std::ceil(metrics.horizontalAdvance(caption())) + Style::copyWidthRoom,
                  std::ceil(metrics.height() + Style::copyHeightRoom));
}

QPainterPath CopyTableButton::hitShape() const { return copyShape.path(visualRect()); }

void CopyTableButton::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    if (highlighted())
        BramwickUI::Painting::fill(painter, copyShape, rect, palette.hover);
    BramwickUI::Painting::strokeInside(painter, copyShape, rect, Style::copyBorderWidth, palette.border);
    painter.setFont(captionFont());
    painter.setPen(m_feedback.state() == CopyFeedback::State::failed ? palette.danger : palette.text);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption());
}

// Both a press and the focus ring's activation end here. The feedback object gets the text and a
// writer for the pasteboard, and the outcome comes back through stateChanged().
void CopyTableButton::perform()
{
    m_feedback.copy(m_copy.text, [](const QString& text) { return Platform::Pasteboard::general().writeText(text); });
}

void CopyTableButton::stateChanged()
{
    setAccessibleName(caption());
    // The copied and failed captions can be wider or narrower than the label, so the layout must
    // ask for the size again before the repaint is of use.
    updateGeometry();
    update();
    const CopyFeedback::State state = m_feedback.state();
    // Going back to idle sets an empty status, so the plain label is not announced as an outcome.
    announcesStatus(this, state == CopyFeedback::State::copied   ? m_copy.copied
                          : state == CopyFeedback::State::failed ? m_copy.failed
                                                                 : QString());
}

void CopyTableButton::hideEvent(QHideEvent* event)
{
    DashboardControl::hideEvent(event);
    // Ends the feedback when the button goes out of view, so that an old outcome does not carry on
    // while it is hidden.
    m_feedback.cancel();
}

// Fills the grid from top to bottom with a running row number: the head is row 0, its rule row 1,
// the first series row 2 and its rule row 3. Three series therefore give four rules. The name and
// coverage columns have no title in the head row.
StatsGrid::StatsGrid(const ChartFocusStats::Table& table, QWidget* parent) : QWidget(parent)
{
    // The grid's columns, then the room after them.
    enum Column { name, avg, median, min, max, coverage, rest };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const auto head = [](const QString& title) { return cellText(title, QFont::Medium, &DashboardPalette::muted); };
    int row = 0;
    grid->addWidget(head(table.head.avg), row, avg);
    grid->addWidget(head(table.head.median), row, median);
    grid->addWidget(head(table.head.min), row, min);
    grid->addWidget(head(table.head.max), row, max);
    const auto rule = [&] {
        // Starting at name and spanning rest columns covers columns 0 to 5 and stops short of the
        // stretching one. The row number is raised first, so the rule lands under the row just
        // filled, and the next series must raise it again.
        grid->addWidget(new Rule, ++row, name, 1, rest);
        ++m_rules;
    };
    rule();
    for (const auto& entry : table.rows) {
        ++row;
        grid->addWidget(rowHead(entry), row, name);
        if (const auto& cells = entry.cells) {
            grid->addWidget(cellText(cells->avg), row, avg);
            grid->addWidget(cellText(cells->median), row, median);
            grid->addWidget(new ValueCell(cells->min, cells->minDate), row, min);
            grid->addWidget(new ValueCell(cells->max, cells->maxDate), row, max);
            grid->addWidget(cellText(cells->coverage, QFont::Normal, &DashboardPalette::muted), row, coverage);
        } else {
            // A series without values shows its message across the value columns: rest - avg is 6
            // - 1 = 5, from avg through coverage. A missing message leaves an empty cell there.
            grid->addWidget(cellText(entry.empty.value_or(QString()), QFont::Normal, &DashboardPalette::muted), row,
                            avg, 1, rest - avg);
        }
        rule();
    }
    // Room beyond the columns stays after them.
    grid->setColumnStretch(rest, 1);
}

// The two boxes hold separate widgets because a widget can sit in one layout at a time. The side
// by side box comes first in the list, as the preferred one.
TableWithCopy::TableWithCopy(const ChartFocusStats::Table& table, const ChartFocusStats::Copy& copy, QWidget* parent)
    : QWidget(parent)
{
    auto* besideBox = new QWidget;
    auto* besideRow = new QHBoxLayout(besideBox);
    besideRow->setContentsMargins(0, 0, 0, 0);
    besideRow->setSpacing(wholePoints(Style::besideSpacing));
    auto* wideGrid = new StatsGrid(table);
    // This raises the width the first box asks for to at least 512 for the grid, plus the gap of
    // 16 and the button. Narrower space leads to the stacked box, whose grid has no such minimum.
    wideGrid->setMinimumWidth(wholePoints(Style::besideGridWidth));
    besideRow->addWidget(wideGrid, 0, Qt::AlignBottom);
    m_besideButton = new CopyTableButton(copy);
    besideRow->addWidget(m_besideButton, 0, Qt::AlignBottom);
    besideRow->addStretch(1);

    auto* belowBox = new QWidget;
    auto* belowColumn = new QVBoxLayout(belowBox);
    belowColumn->setContentsMargins(0, 0, 0, 0);
    belowColumn->setSpacing(wholePoints(Style::belowSpacing));
    belowColumn->addWidget(new StatsGrid(table));
    belowColumn->addWidget(new CopyTableButton(copy), 0, Qt::AlignLeft);

    m_fits = new BramwickUI::ViewThatFits({besideBox, belowBox}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fits);
}

// isVisibleTo() asks whether the button would show if this widget did, so the answer does not
// depend on the window being open.
bool TableWithCopy::beside() const { return m_besideButton->isVisibleTo(this); }

QString FocusStatsTable::rangeText(const ChartFocusStats& stats)
{
    return stats.zoomHint ? stats.range + QStringLiteral(" \u00B7 ") + *stats.zoomHint : stats.range;
}

namespace {

QWidget* gap(int height)
{
    auto* space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

} // namespace

FocusStatsTable::FocusStatsTable(const ChartFocusStats& stats, std::optional<QString> error, QWidget* parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(gap(wholePoints(Style::rangeTop)));
    m_range = new DashboardText(QString(), Style::rangeSize, QFont::Normal, &DashboardPalette::muted);
    m_range->setWordWrap(true);
    m_column->addWidget(m_range);
    m_tableGap = gap(wholePoints(Style::tableTop));
    m_column->addWidget(m_tableGap);
    m_errorGap = gap(wholePoints(Style::errorTop));
    m_column->addWidget(m_errorGap);
    m_error = new DashboardText(QString(), Style::errorSize, QFont::Normal, &DashboardPalette::danger);
    m_error->setWordWrap(true);
    m_error->setSelectable(true);
    m_column->addWidget(m_error);
    announcesStatus(m_error, QString());
    setContent(stats, error);
}

// The constructor uses this for the first content too, so the range, gap and error widgets must
// exist before it runs. The range line and error are set on each call, the rest when the
// statistics changed.
void FocusStatsTable::setContent(const ChartFocusStats& stats, const std::optional<QString>& error)
{
    m_range->setText(rangeText(stats));
    // m_stats starts out empty and so differs from the first statistics. Later, a change of the
    // error alone keeps the table, and with it the copy button's focus and its caption.
    if (stats != m_stats) {
        m_stats = stats;
        // Deleting a widget also takes it out of the column. The pointers are cleared at once
        // because either block below may be skipped, and table() and the checks that follow read
        // them.
        delete m_table;
        m_table = nullptr;
        delete m_cumulative;
        m_cumulative = nullptr;
        // The position is looked up after the old widgets are gone. The new ones go between the
        // table gap and the error gap: the table first, then the cumulative lines, which move up
        // when there is no table.
        int at = m_column->indexOf(m_tableGap) + 1;
        if (stats.table && stats.copy) {
            m_table = new TableWithCopy(*stats.table, *stats.copy);
            m_column->insertWidget(at++, m_table);
        }
        if (stats.cumulative && !stats.cumulative->isEmpty()) {
            m_cumulative = new QWidget;
            auto* lines = new QVBoxLayout(m_cumulative);
            // The gap above the table already gives the first block its room, so the cumulative
            // lines add their own only when they follow a table.
            lines->setContentsMargins(0, m_table ? wholePoints(Style::tableTop) : 0, 0, 0);
            lines->setSpacing(0);
            for (const auto& line : *stats.cumulative) {
                auto* text = new DashboardText(line.text, Style::cumulativeSize, QFont::Normal,
                                               line.muted ? &DashboardPalette::muted : &DashboardPalette::text);
                text->setWordWrap(true);
                lines->addWidget(text);
            }
            m_column->insertWidget(at, m_cumulative);
        }
    }
    m_tableGap->setVisible(m_table || m_cumulative);
    // No error and an empty one are treated alike: the line and its gap both hide, leaving no
    // blank space at the end.
    const QString shownError = error.value_or(QString());
    m_error->setText(shownError);
    m_error->setVisible(!shownError.isEmpty());
    m_errorGap->setVisible(!shownError.isEmpty());
    announcesStatus(m_error, shownError);
}

} // namespace DodiZavudiUI
