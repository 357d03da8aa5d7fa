#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingMotion.h"

#include "BramwickUI/Motion/Spring.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace DodiZavudiApp {

// The small looping program of a source preview: while its view is shown, not ready and motion is
// allowed, it ticks every interval; a change of readiness or leaving the screen stops it.
class OnboardingPreviewLoop {
public:
    OnboardingPreviewLoop(OnboardingMotion motion, std::chrono::milliseconds interval, std::function<void()> tick,
                          std::function<void()> reset);
    ~OnboardingPreviewLoop() { m_timer.cancel(); }

    // Restarts for the view's current readiness: a ready or motion-free view only resets.
    void restart(bool shown, bool ready);
    bool isRunning() const { return !m_timer.isCancelled(); }

private:
    void schedule();

    OnboardingMotion m_motion;
    std::chrono::milliseconds m_interval;
    std::function<void()> m_tick;
    std::function<void()> m_reset;
    Platform::TimerHandle m_timer;
};

// The Apple Health page's picture: the inbox folder into which an export file keeps dropping until
// the source is ready.
class OnboardingFolderPreview : public QWidget {
    Q_OBJECT

public:
    OnboardingFolderPreview(bool ready, std::optional<QString> folderPath, QString home, OnboardingMotion motion,
                            QWidget* parent = nullptr);

    void setReady(bool ready);
    bool dropped() const { return m_dropped; }
    bool shown() const { return m_ready || m_dropped; }
    bool showsCloud() const;
    QString folderName() const;
    bool loops() const { return m_loop.isRunning(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_ready;
    std::optional<QString> m_folderPath;
    QString m_home;
    bool m_dropped = false;
    BramwickUI::Spring m_drop;
    OnboardingPreviewLoop m_loop;
};

// The workout-files page's picture: FIT, GPX and TCX lighting up on their way into the folder.
class OnboardingFilesPreview : public QWidget {
    Q_OBJECT

public:
    static const QStringList& formats();

    OnboardingFilesPreview(bool ready, std::optional<QString> folderName, OnboardingMotion motion,
                           QWidget* parent = nullptr);

    void setReady(bool ready);
    int step() const { return m_step; }
    bool isLit(int index) const { return m_ready || index < m_step; }
    bool loops() const { return m_loop.isRunning(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setStep(int step, bool animated);

    bool m_ready;
    std::optional<QString> m_folderName;
    int m_step = 0;
    std::array<std::unique_ptr<BramwickUI::Spring>, 3> m_lit;
    OnboardingPreviewLoop m_loop;
};

} // namespace DodiZavudiApp
