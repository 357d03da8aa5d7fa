// The bottom bar of the onboarding window and the actions behind its buttons.
#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"

#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingLayers.h"
#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/StartTask.h"
#include "Platform/Sounds.h"
#include "Platform/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace DodiZavudiKit;
namespace Theme = DodiZavudiUI::OnboardingTheme;
using Kind = OnboardingPage::Kind;
using SpringMath = BramwickUICore::SpringMath;

namespace {

constexpr int barInset = 24;

// The success badge: a tick and the success text on a soft accent capsule.
class SuccessBadge : public QWidget {
public:
    explicit SuccessBadge(QString text) : m_text(std::move(text))
    {
        setFont(onboardingFont(12, QFont::DemiBold));
        setAccessibleName(m_text);
        const QFontMetrics metrics(font());
        setFixedSize(14 + 12 + 5 + metrics.horizontalAdvance(m_text) + 14, metrics.height() + 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::accent();
        fill.setAlphaF(0.14f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        Platform::SymbolImages::paint(painter, QRectF(14, (height() - 12) / 2.0, 12, 12), u"checkmark.circle.fill"_s,
                                      QFont::DemiBold, Theme::accent());
        painter.setPen(Theme::accent());
        painter.setFont(font());
        painter.drawText(QRectF(14 + 12 + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

QString OnboardingWindow::barKey() const
{
    const OnboardingFlow& flow = *m_flow;
    SettingsStore* settings = m_setup.model->settings();
    DashboardStore* dashboard = m_setup.model->dashboard();
    QStringList parts{QString::number(int(flow.page().kind)), flow.page().source ? rawValue(*flow.page().source) : QString(),
                      QString::number(flow.isWaiting()), QString::number(flow.canContinue()), QString::number(flow.anyReady()),
                      QString::number(settings != nullptr), QString::number(settings && settings->connecting().has_value()),
                      QString::number(dashboard && dashboard->canToggleDemo())};
    if (flow.page().source)
        parts << QString::number(flow.isReady(*flow.page().source)) << successText(*flow.page().source);
    return parts.join(u'|');
}

void OnboardingWindow::rebuildBar()
{
    const QString key = barKey();
    if (m_bar && key == m_barKey)
        return;
    m_barKey = key;
    // Inside an animation the page's buttons cross-fade; the back button stays as it is.
    const bool fades = m_transaction.animation && m_barGroup && m_pageLayer->isVisible();
    if (fades)
        m_leavingGroup.leave(m_barGroup, m_pageLayer, 0, *m_transaction.animation);
    retireWidget(m_bar);
    m_bar = makeBottomBar();
    m_pageLayout->addWidget(m_bar);
    m_groupEntrance.jumpTo(fades ? 0 : 1);
    if (fades)
        m_groupEntrance.setTarget(1, *m_transaction.animation);
}

QWidget* OnboardingWindow::makeBottomBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(barInset, barInset, barInset, barInset);
    row->setSpacing(10);
    const OnboardingFlow& flow = *m_flow;
    const OnboardingPage page = flow.page();
    if (page.kind != Kind::done && !flow.termsOnly())
        row->addWidget(new OnboardingQuietButton(m_t(u"macos.onboarding.back"_s), !flow.isWaiting(), [this] { goBack(); }));
    row->addStretch(1);
    m_barGroup = new QWidget;
    auto* group = new QHBoxLayout(m_barGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(10);
    row->addWidget(m_barGroup);
    SettingsStore* settings = m_setup.model->settings();
    DashboardStore* dashboard = m_setup.model->dashboard();
    switch (page.kind) {
    case Kind::terms:
        group->addWidget(new OnboardingAccentButton(m_t(u"macos.onboarding.continue"_s), flow.canContinue(), true,
                                                    [this] { acceptTerms(); }));
        break;
    case Kind::source: {
        const OnboardingSource source = *page.source;
        const QString raw = rawValue(source);
        if (flow.waiting() == source) {
            group->addWidget(new OnboardingSpinner(14));
            group->addWidget(onboardingText(m_t(u"macos.onboarding."_s + raw + u".waiting"_s),
                                            {12, QFont::Normal, Theme::secondary()}));
            if (settings && settings->connecting()) {
                group->addWidget(
                    new OnboardingQuietButton(m_t(u"health.import.cancel"_s), true, [store = QPointer(settings)] {
                        if (store)
                            BramwickUI::startTask(store->cancelLogin());
                    }));
            }
        } else if (flow.isReady(source)) {
            group->addWidget(new SuccessBadge(successText(source)));
            group->addWidget(new OnboardingAccentButton(m_t(u"macos.onboarding.continue"_s), true, true, [this] {
                animate(defaultAnimation, [this] { m_flow->next(); });
            }));
        } else {
            group->addWidget(
                onboardingText(m_t(u"macos.onboarding.laterHint"_s), {10.5, QFont::Normal, Theme::tertiary()}));
            group->addWidget(new OnboardingQuietButton(m_t(u"macos.onboarding.later"_s), true, [this, source] {
                animate(defaultAnimation, [this, source] { m_flow->skip(source); });
            }));
            if (source != OnboardingSource::accounts) {
                group->addWidget(new OnboardingAccentButton(m_t(u"macos.onboarding."_s + raw + u".action"_s),
                                                            settings != nullptr, true,
                                                            [this, source] { BramwickUI::startTask(run(source)); }));
            }
        }
        break;
    }
    case Kind::done:
        if (!flow.anyReady()) {
            group->addWidget(new OnboardingQuietButton(
                m_t(u"health.demo.start"_s), dashboard && dashboard->canToggleDemo(), [this] { finish(true); }));
        }
        group->addWidget(new OnboardingAccentButton(m_t(u"macos.onboarding.openDashboard"_s), true, true,
                                                    [this] { finish(false); }));
        break;
    default:
        break;
    }
    return bar;
}

QString OnboardingWindow::successText(OnboardingSource source) const
{
    if (source == OnboardingSource::accounts) {
        const std::optional<SourceID> account = m_flow->connectedAccount();
        return m_t(u"macos.onboarding.accounts.success"_s, {{u"name"_s, account ? SettingsStore::sourceName(*account) : QString()}});
    }
    return m_t(u"macos.onboarding."_s + rawValue(source) + u".success"_s);
}

void OnboardingWindow::setPageShown(bool shown, SpringMath spring) { m_pageShown.setTarget(shown ? 1 : 0, spring); }

void OnboardingWindow::setCamera(qreal camera, SpringMath spring)
{
    if (m_setup.motion.reduceMotion())
        m_camera.jumpTo(camera);
    else
        m_camera.setTarget(camera, spring);
}

void OnboardingWindow::goBack()
{
    const qsizetype index = m_flow->index();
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

QCoro::Task<> OnboardingWindow::run(OnboardingSource source)
{
    const Self self(this);
    const QPointer<SettingsStore> settings(m_setup.model->settings());
    const QPointer<OnboardingFlow> flow(m_flow.get());
    if (!settings || source == OnboardingSource::accounts || flow->isWaiting())
        co_return;
    flow->beginWaiting(source, std::nullopt);
    if (source == OnboardingSource::apple)
        co_await settings->useICloudInbox();
    else
        co_await settings->pickWorkoutFolder();
    // The wait ends on the flow that began it, whatever happened to the window meanwhile.
    if (!flow || !settings)
        co_return;
    const bool becameReady = flow->finishWaiting(OnboardingStatus::fromSettings(*settings));
    if (becameReady && self && self->m_flow.get() == flow)
        self->succeeded(source);
}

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
