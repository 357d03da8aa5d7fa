/*
 * Stacks the orbit, a child widget, over a backdrop that this widget paints itself. One expansion
 * value drives both: it is passed on to the child and used as the painter's opacity here. The
 * child's picks are re-emitted as this widget's own signals, so an owner can connect to the
 * overlay alone.
 */
#include "BramwickUI/Family/FamilyOrbitOverlay.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "Platform/Appearance.h"

#include <QPainter>
#include <QWheelEvent>

namespace BramwickUI {

FamilyOrbitOverlay::FamilyOrbitOverlay(FamilyOrbitModel model, BramwickUICore::FamilyOrbitArrangement arrangement,
                                       FamilyOrbitStrings strings, std::optional<QString> ownName, QWidget* parent,
                                       AnimationClock& clock)
    : QWidget(parent),
      m_orbit(new FamilyOrbit(std::move(model), arrangement, std::move(strings), std::move(ownName), this, clock))
{
    connect(m_orbit, &FamilyOrbit::selected, this, &FamilyOrbitOverlay::selected);
    connect(m_orbit, &FamilyOrbit::lumoSelected, this, &FamilyOrbitOverlay::lumoSelected);
    connect(&Platform::Appearance::shared(), &Platform::Appearance::reduceTransparencyChanged, this,
            [this] { update(); });
}

void FamilyOrbitOverlay::setBackdrop(const FamilyOrbitBackdrop& backdrop)
{
    m_backdrop = backdrop;
    update();
}

void FamilyOrbitOverlay::setExpansion(qreal expansion)
{
    // An unchanged value costs no repaint, which matters while an animation reports its progress.
    if (expansion == m_expansion)
        return;
    m_expansion = expansion;
    m_orbit->setExpansion(expansion);
    update();
}

void FamilyOrbitOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The opacity multiplies the backdrop's own alpha: at 0.5 a tint of 0.32 is drawn at about
    // 0.16.
    painter.setOpacity(m_expansion);
    m_backdrop.paint(painter, rect(), tokenColor(BramwickTokens::FamilyTokens::surface, this),
                     Platform::Appearance::shared().reduceTransparency());
}

// No layout manages the child, so it follows the overlay's size here.
void FamilyOrbitOverlay::resizeEvent(QResizeEvent*) { m_orbit->setGeometry(rect()); }

// Clicks the orbit leaves, between and around the planets, land on the backdrop.
void FamilyOrbitOverlay::mousePressEvent(QMouseEvent*) { Q_EMIT closeRequested(); }

// An ignored wheel event would travel on to the parent and scroll what lies beneath.
void FamilyOrbitOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

} // namespace BramwickUI
