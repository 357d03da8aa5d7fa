/*
 * Stacks three one-line texts on a bordered, rounded tile. The constructor creates the texts empty
 * and fills them through setTexts(), the same path later updates take, so the visible lines and
 * the accessible name change together. The tile paints its own ground, and the texts are child
 * widgets above it.
 */
#include "BramwickUI/Cards/Kpi.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

Kpi::Kpi(const QString& label, const QString& value, const QString& small, bool main, qreal valueSize,
         const DynamicColor& smallColor, std::optional<DynamicColor> valueColor, QWidget* parent)
    : QWidget(parent), m_label(new CSSText(QString(), {12, QFont::Normal, 1.5}, BW::mist(), this)),
      m_value(new CSSText(QString(), {valueSize, QFont::DemiBold, 1.15, -0.03, false, true}, BW::bone(), this)),
      m_small(new CSSText(QString(), {11.5, QFont::Normal, 1.5, 0, false, true}, smallColor, this))
{
    for (CSSText* line : {m_label, m_value, m_small})
        line->setMaxLines(1);
    m_value->setContentsMargins(0, 2, 0, 0);
    // Replaces the colour given at construction with one worked out from the theme. An explicit
    // value colour wins; otherwise a main tile takes the accent and other tiles take bone.
    m_value->setColor(ColorSource::themed([valueColor, main](const BramwickTheme& theme) {
        return valueColor.value_or(main ? theme.accent : BW::bone());
    }));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 10, 12, 11);
    stack->setSpacing(0);
    stack->addWidget(m_label);
    stack->addWidget(m_value);
    stack->addWidget(m_small);
    // Spare height collects below the three lines, so they stay together at the top of a tall
    // tile.
    stack->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setTexts(label, value, small);
}

void Kpi::setTexts(const QString& label, const QString& value, const QString& small)
{
    m_label->setText(label);
    m_value->setText(value);
    m_small->setText(small);
    setAccessibleName(QStringList{label, value, small}.join(QStringLiteral(", ")));
}

void Kpi::clearLabelOfCorner(int reach)
{
    // The tile's own right margin already covers part of the reach. With a margin of 12, a reach
    // of 40 leaves 28 for the label, and a reach of 8 leaves 0 rather than a negative margin.
    m_label->setContentsMargins(0, 0, std::max(0, reach - layout()->contentsMargins().right()), 0);
}

void Kpi::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Shape shape = Shape::rounded(KpiStyle::radius);
    Painting::fill(painter, shape, QRectF(rect()), resolved(BW::graphite(), this));
    Painting::strokeInside(painter, shape, QRectF(rect()), KpiStyle::borderWidth, resolved(BW::line(), this));
}

} // namespace BramwickUI
