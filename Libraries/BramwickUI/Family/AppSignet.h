#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/AmbientLoop.h"
#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Family/SignetMath.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace BramwickUI {

class SignetHalo;

// The glossy orb in an app's signature colour. While it can be seen it breathes, one 3.6 s cycle on the
// kit's animation clock at a few frames a second, paused out of sight and never restarted, unless
// reduce motion is on. Each step of the cycle is drawn once per colour into a picture that repaints
// copy (a soft glow drawn afresh costs far more). The halo
// spreads beyond the signet's box: it is drawn by a sibling behind the signet's container, so the
// container's edges do not cut it off. Decoration only: hidden from accessibility.
class AppSignet : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    AppSignet(BramwickTokens::FamilyApp app, qreal size, QWidget* parent = nullptr,
              AnimationClock& clock = AnimationClock::shared());
    ~AppSignet() override;

    BramwickTokens::FamilyApp app() const { return m_app; }
    qreal side() const { return m_side; }
    bool isBreathing() const { return m_breath.isRunning(); }
    BramwickUICore::SignetMath::Breath breath() const;
    QColor signature() const;

    // Marks a widget whose area the halos of signets inside it may use (a sidebar, say).
    static void hostHalos(QWidget* widget);

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

    // Draws the orb (and, when asked, its halo) centred in `box`, at the current breath.
    void paintOrb(QPainter& painter, const QRectF& box) const;
    void paintHalo(QPainter& painter, const QRectF& box) const;
    enum class Picture { orb, halo };
    // The orb in its box, or the halo in its own, at the current step of the breath.
    const QPixmap& picture(Picture which, qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeHalo();

    int breathStep() const;

    BramwickTokens::FamilyApp m_app;
    qreal m_side;
    AmbientLoop m_breath;
    mutable QHash<int, QPixmap> m_pictures;
    mutable QRgb m_picturesColour = 0;
    mutable qreal m_picturesRatio = 0;
    QPointer<SignetHalo> m_halo;
    QList<QPointer<QWidget>> m_watched;
};

// The halo of one signet, behind it, taking no clicks.
class SignetHalo : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal overhang = BramwickUICore::SignetMath::breathingGlow + 2;

    explicit SignetHalo(AppSignet* signet);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<AppSignet> m_signet;
};

} // namespace BramwickUI
