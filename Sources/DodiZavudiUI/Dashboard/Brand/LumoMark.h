#pragma once

#include "BramwickUI/AnimationClock.h"
#include "DodiZavudiUI/Dashboard/Brand/PebbleBreath.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"
#include "Platform/Clock.h"
#include "Platform/Workspace.h"

#include <QFont>

namespace DodiZavudiUI {

// The product page the mark opens; a build setting, and only ever opened as https.
#ifndef DZ_PRODUCT_PAGE
#define DZ_PRODUCT_PAGE "https://lumo.health/"
#endif

// The product's signature: a caption, the word mark "Lumo" and the breathing pebble in one capsule
// that opens the product page. The widget reaches 3.2 / 6.4 pt beyond its content for the hover
// capsule; the pebble breathes at 15 fps only while the mark is exposed and Reduce Motion is off.
class LumoMark : public DashboardControl {
    Q_OBJECT

public:
    enum class Size { small, medium };

    static constexpr double capsuleReachX = 6.4;
    static constexpr double capsuleReachY = 3.2;
    static constexpr Platform::Clock::Duration tick = std::chrono::microseconds(66'667);

    LumoMark(QString partOf, QString accessibilityText, Size size, QWidget* parent = nullptr,
             Platform::Clock& clock = Platform::Clock::system(),
             Platform::Workspace& workspace = Platform::Workspace::system());
    ~LumoMark() override;

    // The content's height without the capsule's reach: 22.04 small, 27.84 medium.
    double contentHeight() const { return m_size == Size::medium ? 27.84 : 22.04; }
    double pebbleFrame() const { return m_size == Size::medium ? 24 : 20; }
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
