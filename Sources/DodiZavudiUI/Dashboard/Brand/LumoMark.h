#pragma once

#include "BramwickUI/AnimationClock.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoPebble.h"
#include "DodiZavudiUI/Dashboard/Brand/PebbleBreath.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "Platform/Clock.h"
#include "Platform/Workspace.h"

#include <QFont>
#include <QPointF>

#include <chrono>

namespace DodiZavudiUI {

// The product page the mark opens; a build setting, and only ever opened as https.
#ifndef DZ_PRODUCT_PAGE
#define DZ_PRODUCT_PAGE "https://lumo.health/"
#endif

struct LumoMarkStyle {
    // The widget reaches this far beyond its content for the hover capsule.
    static constexpr double capsuleReachX = 6.4;
    static constexpr double capsuleReachY = 3.2;
    // The content's height without the reach.
    static constexpr double smallHeight = 22.04;
    static constexpr double mediumHeight = 27.84;
    static constexpr double captionSize = 13.12;
    static constexpr double smallWordSize = 15.2;
    static constexpr double mediumWordSize = 19.2;
    // The word mark's tracking, as a share of its size.
    static constexpr double wordTracking = -0.03;
    // Between caption and word mark, and between word mark and pebble.
    static constexpr double spacing = 8;
    static constexpr double pebbleSpacing = 7.2;
    // Under the pointer the mark brightens by this share, easing in and out in the hover time.
    static constexpr double hoverLift = 0.15;
    static constexpr std::chrono::milliseconds hoverDuration{150};
    // The hover's ease: the cubic bezier's two control points.
    static constexpr QPointF hoverControl1{0.25, 0.1};
    static constexpr QPointF hoverControl2{0.25, 1};
    // The pebble breathes at 15 frames a second.
    static constexpr Platform::Clock::Duration tick = std::chrono::microseconds(66'667);
};

// The product's signature: a caption, the word mark "Lumo" and the breathing pebble in one capsule
// that opens the product page. The widget reaches 3.2 / 6.4 pt beyond its content for the hover
// capsule; the pebble breathes at 15 fps only while the mark is exposed and Reduce Motion is off.
class LumoMark : public DashboardControl {
    Q_OBJECT

public:
    enum class Size { small, medium };

    LumoMark(QString partOf, QString accessibilityText, Size size, QWidget* parent = nullptr,
             Platform::Clock& clock = Platform::Clock::system(),
             Platform::Workspace& workspace = Platform::Workspace::system());
    ~LumoMark() override;

    // The content's height without the capsule's reach.
    double contentHeight() const
    {
        return m_size == Size::medium ? LumoMarkStyle::mediumHeight : LumoMarkStyle::smallHeight;
    }
    double pebbleFrame() const { return LumoPebble{m_size == Size::medium}.frame(); }
    double lift() const;
    bool isBreathing() const { return !m_tick.isCancelled(); }
    PebbleBreath breath() const;
    QRectF capsuleRect() const { return visualRect(); }

    // Chosen once per process: the first word-mark family installed, else Inter.
    static const QString& wordFontFamily();

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QFont captionFont() const;
    QFont wordFont() const;
    bool exposed() const;
    QRect pebbleArea() const;
    void scheduleTick();
    void openProductPage();

    QString m_partOf;
    Size m_size;
    Platform::Clock& m_clock;
    Platform::Workspace& m_workspace;
    Platform::TimerHandle m_tick;
    BramwickUI::Animation m_hover;
};

} // namespace DodiZavudiUI
