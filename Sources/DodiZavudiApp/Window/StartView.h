#pragma once

#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include "Platform/Clock.h"

#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace DodiZavudiUI {
class DashboardButton;
class DashboardText;
} // namespace DodiZavudiUI

namespace DodiZavudiApp {

class CoreModel;

// What the main window shows while there is no dashboard: a silent second in the dashboard's
// background, then a small progress indicator (with the preparing line while the core prepares);
// after a failure the message, retry or restart, quit and feedback. Texts are the built-in ones.
class StartView : public QWidget {
    Q_OBJECT

public:
    // Makes the feedback button of the failure view; none leaves it out.
    using FeedbackButtonFactory = std::function<QWidget*(const QString& label, QWidget* parent)>;
    static constexpr std::chrono::seconds progressDelay{1};

    explicit StartView(CoreModel& model, FeedbackButtonFactory feedback = {},
                       Platform::Clock& clock = Platform::Clock::system(), QWidget* parent = nullptr);
    ~StartView() override;

    bool isFailed() const;
    // The core itself is down, so only a restart helps.
    bool offersRestart() const;
    bool showsProgress() const { return m_showsProgress; }
    bool showsPreparingLine() const;
    // "empty", "progress" or "failure".
    QString shownName() const;
    QString text(DodiZavudiKit::FallbackKey key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void announce(const QString& text);

    CoreModel& m_model;
    Platform::Clock& m_clock;
    Platform::TimerHandle m_delay;
    bool m_delayStarted = false;
    bool m_showsProgress = false;
    std::optional<QString> m_seen;
    QStackedLayout* m_stack;
    QWidget* m_empty;
    QWidget* m_progress;
    DodiZavudiUI::DashboardText* m_preparing;
    QWidget* m_failure;
    DodiZavudiUI::DashboardText* m_message;
    DodiZavudiUI::DashboardButton* m_retry;
    DodiZavudiUI::DashboardButton* m_restart;
    DodiZavudiUI::DashboardButton* m_quit;
};

} // namespace DodiZavudiApp
