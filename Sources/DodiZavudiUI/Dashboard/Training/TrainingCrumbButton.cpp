/*
 * Draws one text of a path as either a heading or an underlined link, and measures it with the
 * same font it paints with. Size, text and underline all go through font(), so a change to size or
 * letter spacing reaches all three together. Hover is read at paint time, which is why a hover
 * change has to ask for a repaint.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingCrumbButton.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

TrainingCrumbButton::TrainingCrumbButton(DodiZavudiKit::TrainingCrumb crumb, bool current, std::function<void()> action,
                                         QWidget* parent)
    : DashboardControl(parent), m_crumb(std::move(crumb)), m_current(current)
{
    setAction(std::move(action));
    setPointingHand(!m_current);
    // Activating the focused control from the ring runs trigger(), the control's own activation,
    // rather than a separate copy of the action.
    setFocusRing(DashboardFocusRing{Shape::rounded(TrainingCrumbButtonStyle::ringRadius),
                                    DashboardFocusRingStyle::cursor, [this] { trigger(); }, nullptr});
    setAccessibleName(m_crumb.label);
    connect(this, &DashboardControl::hoveredChanged, this, [this] { update(); });
}

QFont TrainingCrumbButton::font()
{
    QFont font = BramwickUICore::systemFont(TrainingCrumbButtonStyle::textSize, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, TrainingCrumbButtonStyle::letterSpacing);
    return font;
}

// The width comes from the label alone; the height is the font's height plus 2 for the underline,
// so a font height of 24 gives 26.
QSizeF TrainingCrumbButton::visualSize() const
{
    const QFontMetricsF metrics(font());
    return {metrics.horizontalAdvance(m_crumb.label), metrics.height() + TrainingCrumbButtonStyle::underlineRoom};
}

void TrainingCrumbButton::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    painter.setPen(m_current || shownHovered() ? palette.text : palette.muted);
    const double baseline = rect.top() + metrics.ascent();
    painter.drawText(QPointF(rect.left(), baseline), m_crumb.label);
    if (m_current)
        return;
    QPen underline(palette.muted, TrainingCrumbButtonStyle::underlineWidth);
    underline.setStyle(shownHovered() ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(underline);
    // The half pixel centres the one-wide line on a pixel row: with a baseline of 20 and an
    // underline position of 2, y is 22.5 and the line covers 22 to 23.
    const double y = baseline + metrics.underlinePos() + 0.5;
    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.left() + metrics.horizontalAdvance(m_crumb.label), y));
}

} // namespace DodiZavudiUI
