// The bottom bar of the onboarding window and the actions behind its buttons.
#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"

#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"

#include "BramwickUI/StartTask.h"
#include "Platform/Sounds.h"

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace DodiZavudiKit;
using Kind = OnboardingPage::Kind;
using SpringMath = BramwickUICore::SpringMath;

// Joins the state the bar depends on into one string, so updateBar() can tell by a single
// comparison whether anything changed. A new input of barContent() belongs in this list too, or
// the bar keeps its old buttons when only that input changes.
QString OnboardingWindow::barKey() const
{
    const OnboardingFlow& flow = *m_flow;
    SettingsStore* settings = m_setup.model->settings();
    DashboardStore* dashboard = m_setup.model->dashboard();
    QStringList parts{QString::number(int(flow.page().kind)),
                      flow.page().source ? rawValue(*flow.page().source) : QString(),
                      QString::number(flow.isWaiting()),
                      QString::number(flow.canContinue()),
                      QString::number(flow.anyReady()),
                      QString::number(settings != nullptr),
                      QString::number(settings && settings->connecting().has_value()),
                      QString::number(dashboard && dashboard->canToggleDemo())};
    // The success text is part of the key because the accounts text carries the account's name:
    // another connected account changes the bar although the ready flag stays the same.
    if (flow.page().source)
        parts << QString::number(flow.isReady(*flow.page().source)) << successText(*flow.page().source);
    return parts.join(u'|');
}

// An unchanged key ends the call early, so repeated signals from the flow or the stores neither
// rebuild the buttons nor restart their fade. An empty stored key marks the first fill, which
// appears without a fade.
void OnboardingWindow::updateBar()
{
    const QString key = barKey();
    if (key == m_barKey)
        return;
    // Inside an animation the page's items cross-fade from a picture of the old ones; the back button
    // stays as it is.
    const bool fades = m_transaction.animation && !m_barKey.isEmpty() && m_pageLayer->isVisible();
    m_barKey = key;
    // The picture has to be taken before setContent() replaces the buttons it shows.
    if (fades)
        m_leavingGroup.leave(m_bar->group(), m_pageLayer, 0, *m_transaction.animation);
    m_bar->setContent(barContent());
    // With a fade the new group starts at 0 and runs to 1 with the same spring as the leaving
    // picture; without one it stands at 1 at once.
    m_groupEntrance.jumpTo(fades ? 0 : 1);
    if (fades)
        m_groupEntrance.setTarget(1, *m_transaction.animation);
}

// Turns the flow's current page into the bar's buttons and texts without changing anything. Both
// stores may be null, so each use tests them first; a button that needs a missing store is left
// out or disabled.
OnboardingBarContent OnboardingWindow::barContent() const
{
    const OnboardingFlow& flow = *m_flow;
    const OnboardingPage page = flow.page();
    SettingsStore* settings = m_setup.model->settings();
    DashboardStore* dashboard = m_setup.model->dashboard();
    OnboardingBarContent content;
    // The done page and a flow of terms only have no way back. Elsewhere the button is there but
    // disabled during a wait.
    if (page.kind != Kind::done && !flow.termsOnly())
        content.back = OnboardingBarButton{m_t(u"macos.onboarding.back"_s), !flow.isWaiting()};
    switch (page.kind) {
    case Kind::terms:
        content.proceed = OnboardingBarButton{m_t(u"macos.onboarding.continue"_s), flow.canContinue()};
        break;
    case Kind::source: {
        const OnboardingSource source = *page.source;
        const QString raw = rawValue(source);
        // A source page is in one of three states, tested in this order: waiting, ready, or still
        // to be set up. A source that is waited for shows the wait even if it was ready before.
        if (flow.waiting() == source) {
            content.waiting = m_t(u"macos.onboarding."_s + raw + u".waiting"_s);
            // Cancel ends a login, so it is offered only while the settings store is connecting;
            // other waits show just their text.
            if (settings && settings->connecting())
                content.cancel = OnboardingBarButton{m_t(u"health.import.cancel"_s)};
        } else if (flow.isReady(source)) {
            content.success = successText(source);
            content.proceed = OnboardingBarButton{m_t(u"macos.onboarding.continue"_s)};
        } else {
            content.laterHint = m_t(u"macos.onboarding.laterHint"_s);
            content.later = OnboardingBarButton{m_t(u"macos.onboarding.later"_s)};
            // The accounts page gets no action button here, which matches run(): it returns at
            // once for that source.
            if (source != OnboardingSource::accounts)
                content.action =
                    OnboardingBarButton{m_t(u"macos.onboarding."_s + raw + u".action"_s), settings != nullptr};
        }
        break;
    }
    case Kind::done:
        // The demo is offered only when no source is ready. Without a dashboard store the button
        // shows but is disabled.
        if (!flow.anyReady())
            content.demo = OnboardingBarButton{m_t(u"health.demo.start"_s), dashboard && dashboard->canToggleDemo()};
        content.proceed = OnboardingBarButton{m_t(u"macos.onboarding.openDashboard"_s)};
        break;
    default:
        break;
    }
    return content;
}

// The callbacks hold a plain pointer to the window, so their holder must not outlive it. They read
// the page from m_flow when pressed, not when made, and so stay right after the flow is replaced.
OnboardingBarActions OnboardingWindow::barActions()
{
    OnboardingBarActions actions;
    actions.back = [this] { goBack(); };
    actions.cancel = [this] {
        if (SettingsStore* settings = m_setup.model->settings())
            BramwickUI::startTask(settings->cancelLogin());
    };
    actions.later = [this] {
        if (const std::optional<OnboardingSource> source = m_flow->page().source)
            animate(defaultAnimation, [this, source] { m_flow->skip(*source); });
    };
    actions.action = [this] {
        if (const std::optional<OnboardingSource> source = m_flow->page().source)
            BramwickUI::startTask(run(*source));
    };
    actions.demo = [this] { finish(true); };
    actions.proceed = [this] { proceed(); };
    return actions;
}

void OnboardingWindow::proceed()
{
    switch (m_flow->page().kind) {
    case Kind::terms:
        acceptTerms();
        break;
    // No readiness test is made here: barContent() gives a source page this button only once the
    // source is ready.
    case Kind::source:
        animate(defaultAnimation, [this] { m_flow->next(); });
        break;
    case Kind::done:
        finish(false);
        break;
    default:
        break;
    }
}

// The accounts text takes the connected account's name, or an empty one when there is none, as
// happens when barKey() asks for a source that is not set up yet. The other sources have a fixed
// text found by their raw value.
QString OnboardingWindow::successText(OnboardingSource source) const
{
    if (source == OnboardingSource::accounts) {
        const std::optional<SourceID> account = m_flow->connectedAccount();
        return m_t(u"macos.onboarding.accounts.success"_s,
                   {{u"name"_s, account ? SettingsStore::sourceName(*account) : QString()}});
    }
    return m_t(u"macos.onboarding."_s + rawValue(source) + u".success"_s);
}

void OnboardingWindow::setPageShown(bool shown, SpringMath spring) { m_pageShown.setTarget(shown ? 1 : 0, spring); }

// Position 0 is the welcome and 1 the pages, as goBack() and leaveWelcome() set them.
void OnboardingWindow::setCamera(qreal camera, SpringMath spring)
{
    if (m_setup.motion.reduceMotion())
        m_camera.jumpTo(camera);
    else
        m_camera.setTarget(camera, spring);
}

// Going back to the welcome takes two steps: the page layer fades, and 250 ms later the flow steps
// back and the camera returns to 0. Any other step back, or one during a wait, is a single
// animated change of the flow.
void OnboardingWindow::goBack()
{
    const qsizetype index = m_flow->index();
    // The test of the index comes first because the page before index 0 does not exist.
    const bool backToWelcome = index > 0 && m_flow->pages().at(index - 1) == OnboardingPage::of(Kind::welcome);
    if (!backToWelcome || m_flow->isWaiting()) {
        animate(defaultAnimation, [this] { m_flow->back(); });
        return;
    }
    setPageShown(false, {0.3, 1});
    const QPointer<OnboardingFlow> flow(m_flow.get());
    m_setup.motion.clock->schedule(250ms, [self = Self(this), flow] {
        // A stale step acts on nothing: the flow it was meant for is gone.
        if (!self || !flow || self->m_flow.get() != flow)
            return;
        flow->back();
        self->setCamera(0, {1.4, 1});
    });
}

// The acceptance is stored before the updater starts, and the updater starts only if it reports a
// folder it is waiting with. A flow of terms only then closes to the dashboard; a longer one moves
// to its next page.
void OnboardingWindow::acceptTerms()
{
    if (!m_flow->canContinue())
        return;
    TermsAcceptance(*m_setup.defaults).accept();
    if (m_setup.updates) {
        if (const std::optional<QString> folder = m_setup.updates->pendingDataFolder())
            m_setup.updates->start(*folder, true);
    }
    if (m_flow->termsOnly()) {
        m_finished = true;
        DashboardStore* dashboard = m_setup.model->dashboard();
        if (dashboard && dashboard->welcome() == WelcomeState::shown)
            dashboard->dismissWelcome();
        closeToDashboard();
        return;
    }
    animate(defaultAnimation, [this] { m_flow->next(); });
}

// Sets up one source and waits for the user's part of it. The window, the settings store and the
// flow can each go away during the wait, so all three are held by guarded pointers and tested
// again afterwards.
QCoro::Task<> OnboardingWindow::run(OnboardingSource source)
{
    const Self self(this);
    const QPointer<SettingsStore> settings(m_setup.model->settings());
    const QPointer<OnboardingFlow> flow(m_flow.get());
    if (!settings || source == OnboardingSource::accounts || flow->isWaiting())
        co_return;
    // Marking the wait before the first suspension makes a second press return at the test above.
    flow->beginWaiting(source, std::nullopt);
    if (source == OnboardingSource::apple)
        co_await settings->useICloudInbox();
    else
        co_await settings->pickWorkoutFolder();
    // The wait ends on the flow that began it, whatever happened to the window meanwhile.
    if (!flow || !settings)
        co_return;
    // The awaited calls give no result, so success is read from the settings as they stand now. A
    // picker closed without a choice is judged by that same status.
    const bool becameReady = flow->finishWaiting(OnboardingStatus::fromSettings(*settings));
    if (becameReady && self && self->m_flow.get() == flow)
        self->succeeded(source);
}

// Plays the sound at once but advances the flow 1.4 seconds later, leaving the success text on
// screen meanwhile. The delayed step is dropped if the window or this flow is gone by then.
void OnboardingWindow::succeeded(OnboardingSource source)
{
    m_setup.sounds->play(u"Glass"_s);
    bringToFront();
    const QPointer<OnboardingFlow> flow(m_flow.get());
    m_setup.motion.clock->schedule(1400ms, [self = Self(this), flow, source] {
        if (self && flow && self->m_flow.get() == flow)
            self->animate(defaultAnimation, [flow, source] { flow->advance(source); });
    });
}

// The demo start runs on as its own task, so the window closes without waiting for it. With no
// dashboard store, closing is all that remains to be done.
void OnboardingWindow::finish(bool demo)
{
    m_finished = true;
    if (DashboardStore* dashboard = m_setup.model->dashboard()) {
        if (demo)
            BramwickUI::startTask(dashboard->startDemoFromWelcome());
        else
            dashboard->dismissWelcome();
    }
    closeToDashboard();
}

void OnboardingWindow::leaveMove()
{
    animate({0.6, 1}, [this] { m_flow->next(); });
    BramwickUI::startTask(showWelcome());
}

QCoro::Task<> OnboardingWindow::move()
{
    const Self self(this);
    m_moving = true;
    m_moveFailed = false;
    rebuildScene();
    // An empty result means the move succeeded. Only a failure clears m_moving, so the window
    // stays in its moving state while the application quits.
    const std::optional<AppMoving::MoveError> failure = co_await m_setup.mover->moveAndRelaunch();
    if (!self)
        co_return;
    if (!failure) {
        // The application quits now; closing the window must not end the welcome the moved copy shows.
        m_finished = true;
        co_return;
    }
    m_moving = false;
    m_moveFailed = true;
    rebuildScene();
}

// The flow changes page at once, while the page layer is still hidden; the camera then travels for
// 1.3 seconds before the page fades in. Under reduce motion the camera jumps and the page shows
// without the delay.
void OnboardingWindow::leaveWelcome()
{
    m_flow->next();
    if (m_setup.motion.reduceMotion()) {
        m_camera.jumpTo(1);
        m_pageShown.setTarget(1);
        return;
    }
    setCamera(1, {1.6, 1});
    m_setup.motion.clock->schedule(1300ms, [self = Self(this)] {
        if (self)
            self->setPageShown(true, {0.5, 1});
    });
}

QCoro::Task<> OnboardingWindow::showWelcome()
{
    const Self self(this);
    if (m_setup.motion.reduceMotion()) {
        setRowsShown(6);
        co_return;
    }
    Platform::Clock& clock = *m_setup.motion.clock;
    // The rows appear 300, 450, 600, 750, 900 and 1050 ms after the start: one longer pause, then
    // five of 150 ms.
    for (int step = 1; step <= 6; ++step) {
        co_await Platform::sleepFor(clock, step == 1 ? 300ms : 150ms);
        if (!self)
            co_return;
        // Two reveals at once only write the same rising steps.
        if (step > m_rowsShown)
            setRowsShown(step);
    }
}

} // namespace DodiZavudiApp
