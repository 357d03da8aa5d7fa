/*
 * Builds and paints the tips shown over charts, all sharing the box drawn by TipBoxLook.
 * ChartTooltip has no child widgets: geometry() measures the date and rows, and both sizeHint and
 * paintEvent work from that result, so the cells and the widget's size agree. The floating tips
 * instead wrap a content widget, which MaxWidthLayout limits in width and FloatingTipBox surrounds
 * with padding and room for shadows. Both kinds size themselves once, at the end of construction,
 * so their content must be complete by then.
 */
#include "DodiZavudiUI/Components/ChartTooltip.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Components/SpacedText.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using BramwickUI::Shape;
namespace Painting = BramwickUI::Painting;

namespace {

QFont dateFont() { return BramwickUICore::systemFont(ChartTooltipStyle::dateSize, QFont::Normal); }
QFont nameFont() { return BramwickUICore::systemFont(ChartTooltipStyle::nameSize, QFont::Normal); }
QFont valueFont() { return BramwickUICore::systemFont(ChartTooltipStyle::valueSize, QFont::DemiBold); }

QSize ceiled(const QSizeF& size) { return QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))); }

// The box padding in whole points, as widget layouts place content.
QMargins boxPadding()
{
    return QMargins(BramwickUI::wholePoints(TipBoxStyle::paddingH), BramwickUI::wholePoints(TipBoxStyle::paddingV),
                    BramwickUI::wholePoints(TipBoxStyle::paddingH), BramwickUI::wholePoints(TipBoxStyle::paddingV));
}

} // namespace

namespace TipBoxLook {

void paint(QPainter& painter, const QRectF& box, const DashboardPalette& palette)
{
    const Shape shape = Shape::rounded(TipBoxStyle::radius);
    Painting::fill(painter, shape, box, palette.panel);
    Painting::strokeInside(painter, shape, box, TipBoxStyle::borderWidth, palette.ink(TipBoxStyle::borderOpacity));
}

// A box 100 by 60 at the origin gives a rectangle from x 16 to 84 and y 30 to 58. Its lower edge
// thus ends 2 above the box's own, and only the blur reaches past it. The box should be larger
// than 32 each way, or the inset leaves nothing.
QRectF spreadShadowRect(const QRectF& box)
{
    constexpr qreal inset = TipBoxStyle::spreadInset;
    return box.adjusted(inset, inset, -inset, -inset).translated(0, TipBoxStyle::spreadOffset);
}

void paintFloatingShadows(QPainter& painter, const QRectF& box, const DashboardPalette& palette)
{
    // The offset passed is zero because spreadShadowRect has already moved the rectangle down.
    Painting::drawShadow(painter, spreadShadowRect(box), Shape::rectangle(), TipBoxStyle::spreadBlur, QPointF(),
                         withOpacity(DashboardPalette::shadowBase(), palette.shadowOpacity));
    Painting::drawShadow(painter, box, Shape::rounded(TipBoxStyle::radius), TipBoxStyle::dropBlur,
                         QPointF(0, TipBoxStyle::dropOffset),
                         withOpacity(DashboardPalette::shadowBase(), TipBoxStyle::dropOpacity));
}

} // namespace TipBoxLook

TipBox::TipBox(QWidget* content, double minWidth, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(boxPadding());
    // The alignment keeps the content at its own size in the top leading corner when minWidth
    // makes the box wider than it needs.
    layout->addWidget(content, 0, Qt::AlignLeading | Qt::AlignTop);
    setMinimumWidth(int(std::ceil(minWidth)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TipBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TipBoxLook::paint(painter, rect(), paletteOf(this));
}

MaxWidthLayout::MaxWidthLayout(double maxWidth, QWidget* parent) : QLayout(parent), m_maxWidth(maxWidth) {}

// A QLayout owns its items, so the one still held is deleted here; its widget belongs to the
// parent widget.
MaxWidthLayout::~MaxWidthLayout() { delete m_item; }

void MaxWidthLayout::addItem(QLayoutItem* item)
{
    // One item is placed; a further one is kept out of the layout.
    if (m_item)
        delete item;
    else
        m_item = item;
}

// Ownership passes to the caller. Clearing m_item keeps the destructor from deleting the item
// again and ends loops that take items until they get null.
QLayoutItem* MaxWidthLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    return std::exchange(m_item, nullptr);
}

// The limit applies to the item alone, with the margins added outside it. With a limit of 266.8,
// an ideal width of 400 becomes 266 and the height is asked for again at that width, while an
// ideal width of 120 stays. minimumSize() returns the same value.
QSize MaxWidthLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (!m_item)
        return extra;
    const QSize ideal = m_item->sizeHint();
    const int width = std::min(int(std::floor(m_maxWidth)), ideal.width());
    const int height = m_item->hasHeightForWidth() ? m_item->heightForWidth(width) : ideal.height();
    return QSize(width, height) + extra;
}

// The item gets the full inner width but only the height it needs there, so spare height stays
// empty below it.
void MaxWidthLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int height =
        m_item->hasHeightForWidth() ? m_item->heightForWidth(inner.width()) : m_item->sizeHint().height();
    m_item->setGeometry(QRect(inner.topLeft(), QSize(inner.width(), height)));
}

FloatingTipBox::FloatingTipBox(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new MaxWidthLayout(TipBoxStyle::floatingMaxWidth, this);
    // Adding both margins places the content inside the box that boxRect() describes, not merely
    // inside the widget.
    layout->setContentsMargins(shadowMargins() + boxPadding());
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes last because the size hint is taken from the layout, which needs its margins and
    // content first.
    resize(sizeHint());
}

// In the style's numbers this is 7 at the sides, 7 - 4 = 3 above and 7 + 4 = 11 below. The spread
// shadow fits within that: it ends 16 - 11 = 5 inside each side and reaches 14 - 16 + 11 = 9
// below. Changing a blur or an offset means checking these sums again.
QMargins FloatingTipBox::shadowMargins()
{
    // The drop shadow reaches its blur to the sides, less its offset above and more below the box; the
    // spread shadow less.
    const int side = BramwickUI::wholePoints(TipBoxStyle::dropBlur);
    return QMargins(side, BramwickUI::wholePoints(TipBoxStyle::dropBlur - TipBoxStyle::dropOffset), side,
                    BramwickUI::wholePoints(TipBoxStyle::dropBlur + TipBoxStyle::dropOffset));
}

QRect FloatingTipBox::boxRect() const { return rect().marginsRemoved(shadowMargins()); }

void FloatingTipBox::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadows go first so that the panel is painted over the part lying under the box.
    TipBoxLook::paintFloatingShadows(painter, boxRect(), palette);
    TipBoxLook::paint(painter, boxRect(), palette);
}

ChartTooltip::ChartTooltip(const DodiZavudiKit::ChartPoint& point, QWidget* parent)
    : ChartTooltip(
          point.date,
          [&] {
              QList<Row> rows;
              for (const auto& row : point.rows)
                  rows.append({row.color, row.name, row.text});
              return rows;
          }(),
          ChartTooltipStyle::pointMinWidth, true, parent)
{
}

ChartTooltip::ChartTooltip(QString date, QList<Row> rows, double minWidth, bool swatches, QWidget* parent)
    : QWidget(parent), m_date(std::move(date)), m_rows(std::move(rows)), m_minWidth(minWidth), m_swatches(swatches)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // sizeHint() measures the members, so they must be set before this call.
    resize(sizeHint());
}

// Hides QWidget::geometry(), the widget's place in its parent; here all coordinates start at the
// box's top left corner. Each column is as wide as its widest cell, so the rows line up.
ChartTooltip::Geometry ChartTooltip::geometry() const
{
    constexpr double dot = ChartTooltipStyle::swatch;
    constexpr double columnSpacing = ChartTooltipStyle::columnSpacing;
    const QFontMetricsF date(dateFont());
    const QFontMetricsF name(nameFont());
    const QFontMetricsF value(valueFont());
    double nameWidth = ChartTooltipStyle::minNameWidth;
    double valueWidth = 0;
    for (const Row& row : m_rows) {
        nameWidth = std::max(nameWidth, name.horizontalAdvance(row.name));
        valueWidth = std::max(valueWidth, value.horizontalAdvance(row.text));
    }
    const double rowHeight = std::max({name.height(), value.height(), m_swatches ? dot : 0.0});
    const double dotColumn = m_swatches ? dot + columnSpacing : 0;
    // With swatches, names up to 60 wide and values up to 30, the name column is held at 72 and
    // the grid is 7 + 6.4 + 72 + 6.4 + 30 = 121.8. With 9.6 of padding on both sides the box
    // becomes 141 wide, unless the date or m_minWidth asks for more.
    const double gridWidth = m_rows.isEmpty() ? 0 : dotColumn + nameWidth + columnSpacing + valueWidth;
    const double contentWidth = std::max(date.horizontalAdvance(m_date), gridWidth);

    Geometry geometry;
    const double left = TipBoxStyle::paddingH;
    double y = TipBoxStyle::paddingV + date.height() + ChartTooltipStyle::dateGap;
    for (int i = 0; i < m_rows.size(); ++i) {
        // Without swatches the list of dots stays empty, so it may be indexed only when m_swatches
        // is set. The dot is centred in its row: in a row 16 high it starts 4.5 down.
        if (m_swatches)
            geometry.dots.append(QRectF(left, y + (rowHeight - dot) / 2, dot, dot));
        geometry.names.append(QRectF(left + dotColumn, y, nameWidth, rowHeight));
        geometry.values.append(QRectF(left + dotColumn + nameWidth + columnSpacing, y, valueWidth, rowHeight));
        y += rowHeight;
    }
    // Without rows the height still includes the gap below the date.
    geometry.size = QSizeF(std::max(m_minWidth, contentWidth + 2 * TipBoxStyle::paddingH), y + TipBoxStyle::paddingV);
    return geometry;
}

// An unreadable colour leaves the dot's place blank and the row's layout unchanged.
QColor ChartTooltip::dotColor(const Row& row) { return coreColor(row.color, Qt::transparent); }

QSize ChartTooltip::sizeHint() const { return ceiled(geometry().size); }

void ChartTooltip::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    const Geometry shape = geometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TipBoxLook::paint(painter, QRectF(QPointF(), shape.size), palette);
    painter.setFont(dateFont());
    painter.setPen(palette.muted);
    // Drawing text at a point sets its baseline, so the ascent is added to put the top of the line
    // at the padding.
    painter.drawText(QPointF(TipBoxStyle::paddingH, TipBoxStyle::paddingV + QFontMetricsF(dateFont()).ascent()),
                     m_date);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_swatches) {
            // The dot is drawn without an outline; the pen must be set again before the name,
            // since text is drawn with it.
            painter.setPen(Qt::NoPen);
            painter.setBrush(dotColor(m_rows[i]));
            painter.drawEllipse(shape.dots[i]);
        }
        painter.setFont(nameFont());
        painter.setPen(palette.muted);
        painter.drawText(shape.names[i], Qt::AlignLeft | Qt::AlignVCenter, m_rows[i].name);
        painter.setFont(valueFont());
        painter.setPen(palette.text);
        painter.drawText(shape.values[i], Qt::AlignRight | Qt::AlignVCenter, m_rows[i].text);
    }
}

namespace {

// The stack has no parent until the box's layout takes it in. The date's own bottom margin adds to
// the spacing, so 2 + 2 separate it from the first line and 2 separate the others.
QWidget* heatmapLines(const QString& date, const QStringList& lines)
{
    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    const int marginV = BramwickUI::wholePoints(FloatingTipTextStyle::marginV);
    layout->setContentsMargins(0, marginV, 0, marginV);
    layout->setSpacing(BramwickUI::wholePoints(FloatingTipTextStyle::lineGap));
    auto* head = new DashboardText(date, FloatingTipTextStyle::dateSize, QFont::Normal, &DashboardPalette::muted);
    head->setWordWrap(false);
    head->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(FloatingTipTextStyle::dateGap));
    layout->addWidget(head);
    for (const QString& line : lines) {
        auto* text = new DashboardText(line, FloatingTipTextStyle::lineSize, QFont::Normal, &DashboardPalette::text);
        text->setWordWrap(false);
        layout->addWidget(text);
    }
    return stack;
}

QWidget* wrappedText(const QString& text)
{
    auto* label = new SpacedText(text, FloatingTipTextStyle::lineSize, QFont::Normal, &DashboardPalette::text,
                                 FloatingTipTextStyle::wrappedLineSpacing);
    const int marginV = BramwickUI::wholePoints(FloatingTipTextStyle::marginV);
    label->setContentsMargins(0, marginV, 0, marginV);
    return label;
}

} // namespace

// The lines are built before the base constructor runs, because that constructor already fixes the
// tip's size.
HeatmapTooltip::HeatmapTooltip(const QString& date, const QStringList& lines, QWidget* parent)
    : FloatingTipBox(heatmapLines(date, lines), parent)
{
}

TextFloatingTooltip::TextFloatingTooltip(const QString& text, QWidget* parent)
    : FloatingTipBox(wrappedText(text), parent)
{
}

} // namespace DodiZavudiUI
