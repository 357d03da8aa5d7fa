#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace DodiZavudiApp {

class OnboardingAccentButton;
class OnboardingCapsuleButton;
class OnboardingQuietButton;
class OnboardingSpinner;
class OnboardingSuccessBadge;

// A button of the bar as a page shows it.
struct OnboardingBarButton {
    QString title;
    bool enabled = true;
};

// What the bar shows for a state of the flow; an absent item is hidden.
struct OnboardingBarContent {
    std::optional<OnboardingBarButton> back;
    // The spinner beside this text while a set-up waits.
    std::optional<QString> waiting;
    std::optional<OnboardingBarButton> cancel;
    std::optional<QString> success;
    std::optional<QString> laterHint;
    std::optional<OnboardingBarButton> later;
    // The source's own set-up action.
    std::optional<OnboardingBarButton> action;
    std::optional<OnboardingBarButton> demo;
    // Continue, or open the dashboard on the last page.
    std::optional<OnboardingBarButton> proceed;
};

// What the bar's buttons do; each reads the flow's state when clicked.
struct OnboardingBarActions {
    std::function<void()> back;
    std::function<void()> cancel;
    std::function<void()> later;
    std::function<void()> action;
    std::function<void()> demo;
    std::function<void()> proceed;
};

// The onboarding window's bottom bar: the back button at the leading edge, the page's items at the
// trailing edge. Every item is made once, by its role, and the pages show, hide and retitle them,
// so a focused button that the next page offers too keeps the focus. The items sit in the one order
// that every page's items follow.
class OnboardingBottomBar : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingBottomBar(const OnboardingBarActions& actions, QWidget* parent = nullptr);

    void setContent(const OnboardingBarContent& content);
    // The page's items right of the flexible space: what changes from page to page.
    QWidget* group() const { return m_group; }

private:
    QWidget* m_group;
    OnboardingQuietButton* m_back;
    OnboardingSpinner* m_spinner;
    QLabel* m_waiting;
    OnboardingQuietButton* m_cancel;
    OnboardingSuccessBadge* m_success;
    QLabel* m_laterHint;
    OnboardingQuietButton* m_later;
    OnboardingAccentButton* m_action;
    OnboardingQuietButton* m_demo;
    OnboardingAccentButton* m_proceed;
};

} // namespace DodiZavudiApp
