#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Onboarding/OnboardingStatus.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace DodiZavudiKit {

enum class WelcomeState;

// One page of the onboarding walk-through; a source page names its source.
struct OnboardingPage {
    enum class Kind { source, move, welcome, terms, done };

    Kind kind = Kind::welcome;
    std::optional<OnboardingSource> source;

    bool operator==(const OnboardingPage&) const = default;

    static OnboardingPage of(Kind kind) { return {kind, std::nullopt}; }
    static OnboardingPage forSource(OnboardingSource source) { return {Kind::source, source}; }
};

// The state behind the onboarding window: its pages, the page shown, the sources skipped, the wait for
// a source's work and the hint about data the assistant app already brought in. Commands whose guard
// does not hold change nothing.
class OnboardingFlow : public QObject {
    Q_OBJECT

public:
    using OriginLoader = std::function<QCoro::Task<LumoOrigin>()>;

    OnboardingFlow(bool offerMove, bool needsTerms, bool termsOnly, std::optional<OnboardingPage> start = std::nullopt,
                   QObject* parent = nullptr);

    // Whether a change of the dashboard's welcome state opens the onboarding window.
    static bool opensWindow(WelcomeState welcome, bool termsAccepted, bool shownThisRun);
    static bool termsOnlyFlow(WelcomeState welcome, bool termsAccepted);
    static std::unique_ptr<OnboardingFlow> opening(bool offerMove, WelcomeState welcome, bool termsAccepted);
    // Whether closing an unfinished window dismisses the dashboard's welcome.
    static bool closeReleasesDashboard(bool termsOnly, std::optional<WelcomeState> welcome);

    const QList<OnboardingPage>& pages() const { return m_pages; }
    const OnboardingPage& page() const { return m_page; }
    bool forward() const { return m_forward; }
    const std::set<OnboardingSource>& skipped() const { return m_skipped; }
    std::optional<OnboardingSource> waiting() const { return m_waiting; }
    std::optional<SourceID> waitingAccount() const { return m_waitingAccount; }
    const OnboardingStatus& status() const { return m_status; }
    std::optional<SourceID> lastAccount() const { return m_lastAccount; }
    bool termsOnly() const { return m_termsOnly; }
    bool termsChecked() const { return m_termsChecked; }
    const OnboardingStatus& baseline() const { return m_baseline; }
    const std::optional<LumoOrigin>& lumoOrigin() const { return m_lumoOrigin; }

    qsizetype index() const;
    bool canContinue() const;
    bool isWaiting() const { return m_waiting.has_value(); }
    bool anyReady() const;
    bool isReady(OnboardingSource source) const { return m_status.isReady(source); }
    std::optional<SourceID> connectedAccount() const;

    void next();
    void back();
    void skip(OnboardingSource source);
    void update(const OnboardingStatus& status);
    void beginWaiting(OnboardingSource source, std::optional<SourceID> account);
    // True when the awaited source (or account) became ready during the wait.
    bool finishWaiting(const OnboardingStatus& status);
    void advance(OnboardingSource after);
    void setTermsChecked(bool checked);

    void setLumoOriginLoader(OriginLoader loader) { m_lumoOriginLoader = std::move(loader); }
    QCoro::Task<> loadLumoOrigin();
    QCoro::Task<> handle(QString event, JSONValue data);

Q_SIGNALS:
    void pageChanged();
    void forwardChanged();
    void skippedChanged();
    void waitingChanged();
    void waitingAccountChanged();
    void statusChanged();
    void lastAccountChanged();
    void termsCheckedChanged();
    void baselineChanged();
    void lumoOriginChanged();

private:
    void moveTo(qsizetype index, bool forward);

    QList<OnboardingPage> m_pages;
    OnboardingPage m_page;
    bool m_forward = true;
    std::set<OnboardingSource> m_skipped;
    std::optional<OnboardingSource> m_waiting;
    std::optional<SourceID> m_waitingAccount;
    OnboardingStatus m_status;
    std::optional<SourceID> m_lastAccount;
    bool m_termsOnly = false;
    bool m_termsChecked = false;
    OnboardingStatus m_baseline;
    std::optional<LumoOrigin> m_lumoOrigin;
    OriginLoader m_lumoOriginLoader;
    qint64 m_originGeneration = 0;
};

} // namespace DodiZavudiKit
