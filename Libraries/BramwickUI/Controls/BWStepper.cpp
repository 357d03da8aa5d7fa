/*
 * Builds a framed row of a minus button, a text and a plus button. Clicks travel outward as the
 * decrement and increment signals, and the shown text changes only when setText is called, so a
 * caller that ignores the signals leaves the display as it was. The text also serves as the
 * accessible value.
 */
#include "BramwickUI/Controls/BWStepper.h"

#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {
// Both buttons are made here so that they keep the same size and weight.
IconButton* stepButton(const QString& symbol, const QString& label, QWidget* parent)
{
    return new IconButton(symbol, label, 10, QFont::Bold, BW::mist(), QSize(26, 24), parent);
}
} // namespace

BWStepper::BWStepper(const QString& label, const QString& text, const QString& decrementLabel,
                     const QString& incrementLabel, QWidget* parent)
    : QWidget(parent),
      m_minus(stepButton(QStringLiteral("minus"), decrementLabel, this)),
              m_value(new CSSText(text, {12.5, QFont::DemiBold, 1.5, 0, false, true}, BW::bone(), this)),
              m_plus(stepButton(QStringLiteral("plus"), incrementLabel, this))
{
    setAccessibleName(label);
    m_value->setMaxLines(1);
    m_value->setAlignment(Qt::AlignHCenter);
    // The minimum holds the plus button in place while the text changes, for instance from 9 to
    // 10, as long as it needs no more than 52.
    m_value->setMinimumWidth(52);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_minus);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    row->addWidget(m_plus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Signal to signal: the click is passed on and no state is touched here.
    connect(m_minus, &ClickableControl::clicked, this, &BWStepper::decrement);
    connect(m_plus, &ClickableControl::clicked, this, &BWStepper::increment);
}

void BWStepper::setText(const QString& text) { m_value->setText(text); }

QString BWStepper::accessibleValue() const { return m_value->text(); }

void BWStepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One shape serves fill and outline, so that their corners coincide.
    const Shape shape = Shape::rounded(8);
    Painting::fill(painter, shape, QRectF(rect()), resolved(BW::fieldFill(), this));
    Painting::strokeInside(painter, shape, QRectF(rect()), 1, resolved(BW::line(), this));
}

} // namespace BramwickUI
