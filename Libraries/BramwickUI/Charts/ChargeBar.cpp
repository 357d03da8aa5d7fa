#include "BramwickUI/Charts/ChargeBar.h"

#include "BramwickUICore/Charts/ChartColours.h"
#include "BramwickUI/Charts/ChartReplay.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Charts/ChargeBarGeometry.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace BramwickUI {

using namespace BramwickUICore;

ChargeBar::ChargeBar(double fraction, const QString& text, const DynamicColor& color, const std::optional<QString>& symbol,
                     std::optional<double> marker, qreal height, QWidget* parent)
    : QWidget(parent), m_fraction(chargeFraction(fraction)), m_color(color), m_marker(marker), m_height(height)
{
    setAccessibleName(text);
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    if (symbol)
        row->addWidget(new SymbolView(*symbol, 13, QFont::DemiBold, BW::bone()));
    CSSFont css{13, QFont::DemiBold, 1.5};
    css.tabular = true;
    auto* label = new CSSText(text, css, BW::bone());
    label->setMaxLines(1);
    label->setAlignment(Qt::AlignLeft);
    row->addWidget(label, 1);
}

QString ChargeBar::accessibleValue() const
{
    return chargePercentText(m_fraction);
}

QSize ChargeBar::sizeHint() const
{
    return {200, int(std::ceil(m_height))};
}

void ChargeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ChargeBarShapes shapes{m_fraction, m_marker, m_color, faintGround(0.07), BW::bone()};
    replay(painter, chargeBarDrawing(shapes, QSizeF(width(), m_height)), this);
}

} // namespace BramwickUI
