#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUICore/Family/DaylightBlend.h"
#include "Platform/Clock.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace Platform {
class WindowPresence;
}

namespace BramwickUI {

// The living light itself: the surface colour under three soft spots, two in the sky colours of the
// hour and one in the app's signature colour, on a layer 1.6 times the view's size that drifts slowly.
// The spots are painted once per colour and size into an image; a drift frame only draws that image
// turned and shifted. The drift runs while the window is visible, in front and the application
// active, pauses otherwise and resumes where it stood; under reduce motion it stands still. Colours
// follow the clock, refreshed each whole minute while the window is on screen. It takes no clicks.
class LivingLightView : public QWidget {
    Q_OBJECT

public:
    enum class Drift { none, running, paused };

    explicit LivingLightView(QWidget* parent = nullptr);
    LivingLightView(Platform::Clock& clock, AnimationClock& animations, Platform::WindowPresence& presence,
                    QWidget* parent = nullptr);
    ~LivingLightView() override;

    void setSignature(const QColor& signature);
    // A signature that follows the widget's scheme.
    void setSignature(const BramwickTokens::TokenColor& signature);
    // The family surface token of the widget's scheme unless set.
    void setSurface(const QColor& surface);
    void setFixedHour(std::optional<double> hour);

    Drift drift() const { return m_drift; }
    // The drift's progress in the frame drawn last, 0...1.
    double driftProgress() const;
    BramwickUICore::DaylightBlend::Sky sky() const { return m_sky; }
    bool hasMinuteTimer() const { return !m_minuteTimer.isCancelled(); }
    // Repaints the drift has asked for.
    int driftFramesRequested() const { return m_framesRequested; }

    void applyColors();
    void updateDrift();
    void setDrifting(bool on);
    void stop();

    // The spots alone, as cached for a layer of that size; exposed for the benchmark.
    QImage spotImage(const QSize& viewSize, qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CacheKey {
        QSize viewSize;
        qreal devicePixelRatio = 0;
        QRgb surface = 0, sky1 = 0, sky2 = 0, signature = 0;
        bool hasSignature = false;
        bool operator==(const CacheKey&) const = default;
    };

    CacheKey cacheKey(const QSize& viewSize, qreal devicePixelRatio) const;
    QImage paintSpots(const CacheKey& key) const;
    Platform::Clock::Duration driftElapsed() const;
    void watchWindow();
    void scheduleMinute();
    void minuteTick();
    void onDriftStep();
    bool windowOnScreen() const;

    Platform::Clock& m_clock;
    AnimationClock& m_animations;
    Platform::WindowPresence& m_presence;
    Animation m_ticker;
    QColor surface() const;

    std::optional<QColor> m_surface;
    std::optional<QColor> signature() const;

    std::optional<QColor> m_signature;
    std::optional<BramwickTokens::TokenColor> m_signatureToken;
    std::optional<double> m_fixedHour;
    BramwickUICore::DaylightBlend::Sky m_sky{0, 0};
    Drift m_drift = Drift::none;
    Platform::Clock::Duration m_elapsedBeforeResume{};
    Platform::Clock::Duration m_resumedAt{};
    // Until the first resize the widget's size is a default nobody laid out.
    bool m_laidOut = false;
    qint64 m_frame = -1;
    int m_framesRequested = 0;
    Platform::TimerHandle m_minuteTimer;
    QPointer<QWidget> m_watchedWindow;
    mutable CacheKey m_cachedKey;
    mutable QImage m_cached;
};

} // namespace BramwickUI
