#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

DashboardCardSurface::DashboardCardSurface(QWidget* content, std::optional<QColor> fill, double cornerRadius,
                                           QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_radius(cornerRadius)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

void DashboardCardSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(m_radius), QRectF(rect()),
                               m_fill.value_or(paletteOf(this).card));
}

QWidget* dashboardCardBackground(QWidget* content, std::optional<QColor> fill, double cornerRadius,
                                 const QWidget* context)
{
    if (const SurfaceHooksRef hooks = hooksOf(context); hooks && hooks->card)
        return hooks->card(content, fill, cornerRadius);
    return new DashboardCardSurface(content, std::move(fill), cornerRadius);
}

QWidget* dashboardCard(QWidget* content, double top, double horizontal, double bottom, std::optional<QColor> fill,
                       const QWidget* context)
{
    auto* padded = new QWidget;
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(BramwickUI::wholePoints(horizontal), BramwickUI::wholePoints(top),
                               BramwickUI::wholePoints(horizontal), BramwickUI::wholePoints(bottom));
    layout->addWidget(content);
    QWidget* card = dashboardCardBackground(padded, std::move(fill), DashboardCardStyle::radius, context);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return card;
}

} // namespace DodiZavudiUI
