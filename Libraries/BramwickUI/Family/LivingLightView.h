#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUICore/Family/DaylightBlend.h"
#include "Platform/Clock.h"

#include <QColor>
#include <QFuture>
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
// The spots are painted once per colour and size into an image, and the light as shown (that image
// turned and shifted by the drift) once more into a picture the size of the view, which every paint
// only copies from: a widget repainting over the light costs a copy of its own rectangle. The drift
// runs while the window is visible, in front and the application active, pauses otherwise and resumes
// where it stood; under reduce motion it stands still. It is shown at each whole minute, with the
// colours of the clock, while the window is on screen: the minute's step is the light's only repaint.
// It takes no clicks.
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
    // The drift's progress as shown, 0...1.
    double driftProgress() const { return m_shownProgress; }
    BramwickUICore::DaylightBlend::Sky sky() const { return m_sky; }
    bool hasMinuteTimer() const { return !m_minuteTimer.isCancelled(); }
    // Repaints the drift has asked for.
    int driftFramesRequested() const { return m_framesRequested; }
    // Pictures of the whole light drawn so far; a repaint over it copies from the last one.
    int picturesDrawn() const { return m_picturesDrawn; }

    void applyColors();
    void updateDrift();
    void setDrifting(bool on);
    void stop();

    // The spots alone, as cached for a layer of that size, at a quarter of its pixels; exposed for the
    // benchmark.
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

    // The spots and the light as shown from them, both drawn from the key and the drift's progress alone,
    // so that the thread pool can draw them.
    struct Drawn {
        QImage spots;
        QImage picture;
    };

    CacheKey cacheKey(const QSize& viewSize, qreal devicePixelRatio) const;
    static QImage paintSpots(const CacheKey& key);
    // Reuses the spots when they were drawn for the key.
    static Drawn drawLight(const CacheKey& key, double progress, QImage spots);
    // Whether the pool is drawing the light for the key at the drift as shown.
    bool preparing(const CacheKey& key) const;
    // The spots drawn for the key, when they were; else none.
    QImage spotsFor(const CacheKey& key) const;
    // Starts drawing the light for the view's size on the thread pool, so that the window's first paint
    // finds it drawn while the rest of the window was being made.
    void prepare();
    const QImage& picture(qreal devicePixelRatio);
    Platform::Clock::Duration driftElapsed() const;
    void watchWindow();
    void scheduleMinute();
    void minuteTick();
    void showDrift();
    bool windowOnScreen() const;

    Platform::Clock& m_clock;
    AnimationClock& m_animations;
    Platform::WindowPresence& m_presence;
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
    double m_shownProgress = 0;
    int m_framesRequested = 0;
    int m_picturesDrawn = 0;
    Platform::TimerHandle m_minuteTimer;
    QPointer<QWidget> m_watchedWindow;
    mutable CacheKey m_cachedKey;
    mutable QImage m_cached;
    CacheKey m_pictureKey;
    double m_pictureProgress = -1;
    QImage m_picture;
    std::optional<QFuture<Drawn>> m_preparing;
    CacheKey m_preparingKey;
    double m_preparingProgress = -1;
};

} // namespace BramwickUI
