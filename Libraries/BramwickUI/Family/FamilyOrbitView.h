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
    void setArrangement(BramwickUICore::FamilyOrbitArrangement arrangement);
    // Collapsed planets sit small near the centre, invisible; the presenter animates between the two.
    void setExpanded(bool expanded, bool animated);
    bool isExpanded() const { return m_expanded; }
    double scale() const;
    const FamilyOrbitModel& model() const { return m_model; }
    QList<FamilyOrbitPlanetButton*> planetButtons() const { return m_buttons; }

Q_SIGNALS:
    void selected(BramwickTokens::FamilyApp app);
    void lumoSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<FamilyOrbitMember> planets() const;
    QList<BramwickUICore::FamilyOrbitRing::Planet> ring() const;
    QSizeF extent() const;
    QTransform toWidget() const;
    void rebuild();
    void place();
    void paintCentre(QPainter& painter) const;
    void paintPortrait(QPainter& painter, const QRectF& box) const;
    void paintPlanet(QPainter& painter, const FamilyOrbitMember& member,
                     const BramwickUICore::FamilyOrbitRing::Planet& planet, bool hovered) const;

    FamilyOrbitModel m_model;
    BramwickUICore::FamilyOrbitArrangement m_arrangement;
    FamilyOrbitStrings m_strings;
    std::optional<QString> m_ownName;
    std::optional<LumoPortrait::Loaded> m_portrait;
    bool m_expanded = true;
    Animation m_expansion;
    QList<FamilyOrbitPlanetButton*> m_buttons;
    FamilyOrbitPlanetButton* m_lumo;
    QList<AppSignet*> m_signets; // drawn by hand, one per planet, then the own app's
};

} // namespace BramwickUI
