/*
 * Lays out and paints rows of a label, a capsule track and a value text. The geometry comes from
 * rows(), which the height query, the resize handler and the painter each call with a width, so
 * the reported height, the accessible boxes and the drawing agree. It is computed afresh on each
 * call and not stored. The row children paint nothing; they carry the accessible names and are
 * matched to the bars by index.
 */
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Text/CachedText.h"
#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace DodiZavudiUI {

namespace {

using Style = TypeBarsStyle;

QFont labelFont() { return BramwickUICore::systemFont(Style::textSize, QFont::Normal); }
QFont valueFont() { return BramwickUICore::systemFont(Style::textSize, QFont::Normal); }

// Shared by the measuring in rows() and the drawing in paintEvent; if the two differed, a label
// could wrap into more lines than its row has room for.
constexpr int labelFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

void capsule(QPainter& painter, const QRectF& rect, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(path, fill);
}

// One row for assistive technology: its label and value.
class TypeBarRow : public QWidget, public BramwickUI::KitAccessible {
public:
    TypeBarRow(const DodiZavudiKit::ChartTypeBar& bar, QWidget* parent) : QWidget(parent)
    {
        setAccessibleName(bar.label + QStringLiteral(", ") + bar.value);
        // The row lies over the painted content and lets the pointer through to what is behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
};

} // namespace

TypeBars::TypeBars(QList<DodiZavudiKit::ChartTypeBar> bars, QWidget* parent) : QWidget(parent), m_bars(std::move(bars))
{
    // The children are made in the order of the bars because resizeEvent pairs them by position.
    // Another direct child widget created earlier would shift that pairing.
    for (const auto& bar : m_bars)
        new TypeBarRow(bar, this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

double TypeBars::fillFraction(double ratio)
{
    // 0.123 becomes 12 and gives 0.12; 0.02 becomes 2 and is raised to 6, giving 0.06. Infinities
    // count as 0 like NaN and so also end at 0.06.
    const double percent = std::isfinite(ratio) ? std::round(ratio * 100) : 0;
    return std::max(percent, Style::minFillPercent) / 100;
}

QList<TypeBars::RowGeometry> TypeBars::rows(double width) const
{
    QList<RowGeometry> out;
    const QFontMetricsF labels(labelFont());
    const QFontMetricsF values(valueFont());
    double y = Style::topSpace;
    for (const auto& bar : m_bars) {
        // Only the width limits the label: the box is tall enough that wrapping alone sets the
        // height.
        const double labelHeight =
            labels.boundingRect(QRectF(0, 0, Style::labelWidth, 1e6), labelFlags, bar.label).height();
        const double valueWidth = BramwickUI::TextRun::advance(valueFont(), bar.value, true);
        // The tallest part sets the row's height, and the others are centred in it.
        const double height = std::max({labelHeight, values.height(), Style::trackHeight});
        const double trackLeft = Style::labelWidth + Style::partSpacing;
        // The track gets what the label and value leave. At a width of 320 with a value 30 wide
        // that is 320 - 123.2 - 11.2 - 30 = 155.6; in a narrow widget it stops at 0.
        const double trackWidth = std::max(width - trackLeft - Style::partSpacing - valueWidth, 0.0);
        out.append({QRectF(0, y + (height - labelHeight) / 2, Style::labelWidth, labelHeight),
                    QRectF(trackLeft, y + (height - Style::trackHeight) / 2, trackWidth, Style::trackHeight),
                    QRectF(trackLeft + trackWidth + Style::partSpacing, y + (height - values.height()) / 2,
                           valueWidth + 1, values.height())});
        y += height + Style::rowSpacing;
    }
    return out;
}

int TypeBars::heightForWidth(int width) const
{
    const auto geometry = rows(width);
    // Measured to the last row's bottom, so no spacing follows it. Without bars the top space of
    // 14.4 is left, rounded up to 15.
    return int(std::ceil(geometry.isEmpty()
                             ? Style::topSpace
                             : std::max(geometry.last().label.bottom(), geometry.last().value.bottom())));
}

QSize TypeBars::sizeHint() const { return {Style::idealWidth, heightForWidth(Style::idealWidth)}; }

void TypeBars::resizeEvent(QResizeEvent* event)
{
    const auto geometry = rows(width());
    const auto elements = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Label and value joined span the track between them too, so the element covers the whole row.
    for (qsizetype i = 0; i < geometry.size() && i < elements.size(); ++i)
        elements[i]->setGeometry(geometry[i].label.united(geometry[i].value).toAlignedRect());
    QWidget::resizeEvent(event);
}

void TypeBars::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto geometry = rows(width());
    for (qsizetype i = 0; i < geometry.size(); ++i) {
        const auto& bar = m_bars[i];
        const auto& row = geometry[i];
        painter.setFont(labelFont());
        painter.setPen(palette.text);
        BramwickUI::CachedText::draw(painter, row.label, labelFlags, bar.label);
        capsule(painter, row.track, palette.well);
        QRectF fill = row.track;
        fill.setWidth(row.track.width() * fillFraction(bar.ratio));
        capsule(painter, fill, coreColor(bar.color, palette.muted));
        painter.setPen(palette.muted);
        // The text is placed by its baseline, hence the font's ascent added to the top of its box.
        BramwickUI::TextRun::draw(painter, valueFont(),
                                  {row.value.left(), row.value.top() + QFontMetricsF(valueFont()).ascent()}, bar.value,
                                  true);
    }
}

} // namespace DodiZavudiUI
