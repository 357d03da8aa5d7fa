/*
 * Stacks a label and a value in a vertical layout and paints a rounded card behind them. Size
 * questions are passed to the layout, so the wrapping of both texts decides the height for a given
 * width.
 */
#include "DodiZavudiUI/Components/KpiTile.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

KpiTile::KpiTile(const QString& label, const QString& value, bool fillsHeight, QWidget* parent)
    : QWidget(parent), m_fillsHeight(fillsHeight)
{
    auto* column = new QVBoxLayout(this);
    const int paddingH = BramwickUI::wholePoints(KpiTileStyle::paddingH);
    const int paddingV = BramwickUI::wholePoints(KpiTileStyle::paddingV);
    column->setContentsMargins(paddingH, paddingV, paddingH, paddingV);
    column->setSpacing(BramwickUI::wholePoints(KpiTileStyle::spacing));
    auto* labelText = new DashboardText(label, KpiTileStyle::labelSize, QFont::Normal, &DashboardPalette::muted);
    auto* valueText = new DashboardText(value, KpiTileStyle::valueSize, QFont::Bold, &DashboardPalette::text);
    // The font is changed in a copy and set again, since a widget's font cannot be edited in
    // place.
    QFont valueFont = valueText->font();
    valueFont.setLetterSpacing(QFont::AbsoluteSpacing, KpiTileStyle::valueLetterSpacing);
    valueText->setFont(valueFont);
    for (DashboardText* text : {labelText, valueText}) {
        text->setWordWrap(true);
        column->addWidget(text);
    }
    // Takes up the spare height, so the texts stay at the top of a tile stretched to its row.
    column->addStretch(1);
    setAccessibleName(label + QLatin1Char(' ') + value);
    // Ignored makes the layout disregard the width hint, so a long value does not claim more room
    // than its neighbours. Maximum keeps the hinted height as the upper limit.
    setSizePolicy(QSizePolicy::Ignored, fillsHeight ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

int KpiTile::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSize KpiTile::sizeHint() const { return layout()->sizeHint(); }

void KpiTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The palette is looked up at each paint, so a repaint is enough to take on a changed colour.
    BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(KpiTileStyle::radius), QRectF(rect()),
                               paletteOf(this).card2);
}

} // namespace DodiZavudiUI
