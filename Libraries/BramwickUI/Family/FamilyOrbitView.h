#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyOrbitModel.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"
#include "BramwickUI/Family/LumoPortrait.h"
#include "BramwickUICore/Family/FamilyOrbitArrangement.h"
#include "BramwickUICore/Family/FamilyOrbitRing.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

class AppSignet;
class FamilyOrbitPlanetButton;

// The orbit itself: the assistant's portrait (or the own app's signet) at the centre and the other apps
// as planets around it, scaled to fit and never enlarged. Invisible buttons over the planets and the
// portrait take the clicks and speak for them.
class FamilyOrbit : public QWidget {
    Q_OBJECT

public:
    FamilyOrbit(FamilyOrbitModel model, BramwickUICore::FamilyOrbitArrangement arrangement, FamilyOrbitStrings strings,
                std::optional<QString> ownName, QWidget* parent = nullptr,
                AnimationClock& clock = AnimationClock::shared());

    void setModel(const FamilyOrbitModel& model);
    void setStrings(const FamilyOrbitStrings& strings);
    static constexpr std::chrono::milliseconds rearrangeDuration{250};

    // A new arrangement moves the planets to their new places, eased in and out.
    void setArrangement(BramwickUICore::FamilyOrbitArrangement arrangement);
    // 1 open, 0 collapsed: collapsed planets sit small near the centre, invisible. The presenter's
    // phase moves it.
    void setExpansion(qreal expansion);
    qreal expansion() const { return m_expansion; }
    double scale() const;
    const FamilyOrbitModel& model() const { return m_model; }
    QList<FamilyOrbitPlanetButton*> planetButtons() const { return m_buttons; }
    // Where each planet is drawn now, in orbit points about the centre; on the move while rearranging.
    QList<QPointF> planetAnchors() const;

Q_SIGNALS:
    void selected(BramwickTokens::FamilyApp app);
    void lumoSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A planet as drawn: between its places in the old and the new arrangement while rearranging.
    struct Drawn {
        QPointF anchor;
        double orb = 0;
        double width = 0;
        double above = 0; // from the anchor up to the top edge
        double below = 0; // and down to the bottom edge
        bool small = false;
    };

    QList<FamilyOrbitMember> planets() const;
    QList<bool> attention() const;
    QList<BramwickUICore::FamilyOrbitRing::Planet> ring() const;
    QSizeF extent() const;
    QList<Drawn> drawn() const;
    QSizeF drawnExtent() const;
    QTransform toWidget() const;
    void rebuild();
    void place();
    void paintCentre(QPainter& painter) const;
    void paintPortrait(QPainter& painter, const QRectF& box) const;
    void paintPlanet(QPainter& painter, qsizetype index, const FamilyOrbitMember& member, const Drawn& planet) const;

    FamilyOrbitModel m_model;
    BramwickUICore::FamilyOrbitArrangement m_arrangement;
    FamilyOrbitStrings m_strings;
    std::optional<QString> m_ownName;
    std::optional<LumoPortrait::Loaded> m_portrait;
    qreal m_expansion = 1;
    AnimationClock& m_clock;
    // From where the planets move, and how far they have come.
    QList<Drawn> m_from;
    QSizeF m_fromExtent;
    Animation m_rearrange;
    QList<FamilyOrbitPlanetButton*> m_buttons;
    FamilyOrbitPlanetButton* m_lumo;
    QList<AppSignet*> m_signets; // drawn by hand, one per planet, then the own app's
};

} // namespace BramwickUI
