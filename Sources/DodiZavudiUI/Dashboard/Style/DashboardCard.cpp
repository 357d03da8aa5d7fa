/*
 * Paints a card's rounded fill behind its content and works out which part of a backdrop such
 * cards hide. Each surface joins a shared list when built and leaves it when destroyed;
 * regionCoveredByCards walks that list, so a backdrop can skip what opaque cards paint over.
 * dashboardCard pads its content and passes it to dashboardCardBackground, which lets a host's
 * hook make the card and otherwise builds the plain surface.
 */
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include <vector>

namespace DodiZavudiUI {

namespace {

// Every surface alive: a backdrop paints around its cards at every paint, and looking them up among all
// its descendants each time costs more than the paint saves.
std::vector<const DashboardCardSurface*>& liveSurfaces()
{
    static std::vector<const DashboardCardSurface*> surfaces;
    return surfaces;
}

} // namespace

DashboardCardSurface::DashboardCardSurface(QWidget* content, std::optional<QColor> fill, double cornerRadius,
                                           QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_radius(cornerRadius)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    liveSurfaces().push_back(this);
}

// The list holds plain pointers, so a surface must take itself out before it is gone, or the next
// walk would follow a dangling one.
DashboardCardSurface::~DashboardCardSurface() { std::erase(liveSurfaces(), this); }

QColor DashboardCardSurface::fillColor() const { return m_fill.value_or(paletteOf(this).card); }

QRegion DashboardCardSurface::coveredRegion() const
{
    if (const QColor fill = fillColor(); !fill.isValid() || fill.alpha() < 255)
        return {};
    // Continuous corners ease into the edges about one and a half radii from the corner.
    const int corner = qCeil(2 * m_radius) + 1;
    // Two crossing bands leave out the four corner squares: with radius 12 the corner is 25, so a
    // 200 by 100 card yields bands of 150 by 98 and 198 by 50. A card 50 wide or less loses the
    // first band, as an empty rectangle makes an empty region.
    return QRegion(rect().adjusted(corner, 1, -corner, -1)) | QRegion(rect().adjusted(1, corner, -1, -corner));
}

void DashboardCardSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(m_radius), QRectF(rect()), fillColor());
}

namespace {

bool drawnThroughEffect(const QWidget* widget, const QWidget* backdrop)
{
    // The walk stops short of the backdrop: an effect set on it blends the backdrop and its cards
    // together, so they still cover it.
    for (const QWidget* w = widget; w && w != backdrop; w = w->parentWidget())
        if (w->graphicsEffect())
            return true;
    return false;
}

} // namespace

QRegion regionCoveredByCards(const QWidget* backdrop)
{
    QRegion covered;
    for (const DashboardCardSurface* card : liveSurfaces()) {
        // Within the backdrop's own window only, as the backdrop paints nothing of another.
        if (!backdrop->isAncestorOf(card) || !card->updatesEnabled() || drawnThroughEffect(card, backdrop))
            continue;
        // Both regions are in the card's coordinates; visibleRegion drops what ancestors clip, and
        // the shift to the backdrop comes last.
        covered += (card->coveredRegion() & card->visibleRegion()).translated(card->mapTo(backdrop, QPoint()));
    }
    return covered;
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
