#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingMotion.h"
#include "DodiZavudiApp/Onboarding/OnboardingSky.h"

#include "BramwickUI/Motion/Spring.h"
#include "BramwickUI/Motion/SymbolCrossFade.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

namespace DodiZavudiApp {

// The onboarding's fixed 720 × 680 stage: the night sky, a moon per source and the welcome content in
// the focus rectangle, all seen through the camera. At camera 0 the welcome is a live child at full
// size; while the camera moves it is painted as a picture through the same projection. Redrawn 30
// times a second while shown, unless reduced motion is asked for.
class OnboardingStageView : public QWidget {
    Q_OBJECT

public:
    // At most 30 frames a second.
    static constexpr Platform::Clock::Duration frameInterval{1'000'000'000 / 30 + 1};

    OnboardingStageView(DodiZavudiKit::OnboardingFlow& flow, QWidget* welcome, OnboardingMotion motion,
                        QWidget* parent = nullptr);
    ~OnboardingStageView() override { m_frame.cancel(); }

    void setFlow(DodiZavudiKit::OnboardingFlow& flow);
    qreal camera() const { return m_camera; }
    void setCamera(qreal camera);
    // The welcome content's opacity: 1 on the welcome page, 0 elsewhere.
    void setWelcomeOpacity(qreal opacity);
    bool welcomeIsLive() const;
    bool animates() const { return !m_frame.isCancelled(); }

    OnboardingSky sky() const;
    // Draws the whole stage at a time in seconds, as one frame.
    void paintStage(QPainter& painter, qreal time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Moon {
        std::unique_ptr<BramwickUI::Spring> scale;
        std::unique_ptr<BramwickUI::SymbolCrossFade> symbol;
    };
    void follow();
    void placeWelcome();
    void scheduleFrame();
    void paintMoons(QPainter& painter);

    QPointer<DodiZavudiKit::OnboardingFlow> m_flow;
    QMetaObject::Connection m_connections[3];
    QWidget* m_welcome;
    OnboardingMotion m_motion;
    qreal m_camera = 0;
    qreal m_welcomeOpacity = 1;
    QPixmap m_welcomePicture;
    std::array<Moon, 3> m_moons;
    Platform::TimerHandle m_frame;
    Platform::Clock::Duration m_frameDue{};
};

} // namespace DodiZavudiApp
