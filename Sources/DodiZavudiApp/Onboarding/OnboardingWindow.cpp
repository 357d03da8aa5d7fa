/*
 * Runs the onboarding window: it owns the flow, which decides the page, and turns the flow's and
 * the stores' signals into widgets. The stage with the welcome page lies at the bottom; above it
 * comes either the move scene or the page layer with chips, body and bottom bar. A page change
 * goes through onPageChanged() to rebuildScene(), which replaces the body, while status, notices
 * and busy states update only the parts they concern. startFresh() puts a new flow in place and
 * must then reconnect and rebuild everything that was given the old one.
 */
#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/FirstControl.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Onboarding/OnboardingAccountsView.h"
#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingCheckbox.h"
#include "DodiZavudiApp/Onboarding/OnboardingChips.h"
#include "DodiZavudiApp/Onboarding/OnboardingDoneContent.h"
#include "DodiZavudiApp/Onboarding/OnboardingLayers.h"
#include "DodiZavudiApp/Onboarding/OnboardingMoveContent.h"
#include "DodiZavudiApp/Onboarding/OnboardingPreviews.h"
#include "DodiZavudiApp/Onboarding/OnboardingSourceHeader.h"
#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"
#include "DodiZavudiApp/Onboarding/OnboardingTermsContent.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Installation/AppLocation.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/StartTask.h"
#include "Platform/Defaults.h"
#include "Platform/Sounds.h"
#include "Platform/WindowDrag.h"
#include "Platform/WindowFront.h"
#include "Platform/Workspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace DodiZavudiKit;
namespace Theme = DodiZavudiUI::OnboardingTheme;
using Kind = OnboardingPage::Kind;
using SpringMath = BramwickUICore::SpringMath;

namespace {

constexpr QSize stageSize{720, 680};
constexpr int barInset = 24;
// A new body starts this far to one side and the old one leaves by the same distance to the other.
constexpr int bodyShift = 40;
constexpr int pageDrop = 12;
// Changes of the page move the page body with this spring.
constexpr SpringMath pageSpring{0.45, 1};

bool isPage(const OnboardingFlow& flow, Kind kind) { return flow.page().kind == kind; }

} // namespace

// Picks the opening page from three facts: whether the app needs moving, the dashboard's welcome
// state and whether the current terms are accepted. Without a dashboard store the welcome state
// counts as unknown.
std::unique_ptr<OnboardingFlow> OnboardingWindow::freshFlow(OnboardingModel& model, AppMoving& mover,
                                                            Platform::Defaults& defaults)
{
    const WelcomeState welcome = model.dashboard() ? model.dashboard()->welcome() : WelcomeState::unknown;
    return OnboardingFlow::opening(mover.needsMove(), welcome, TermsAcceptance(defaults).hasAcceptedCurrent());
}

OnboardingWindow::OnboardingWindow(Setup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_setup(std::move(setup)), m_camera(SpringMath{1.6, 1}, *m_setup.motion.animations),
      m_pageShown(SpringMath{0.5, 1}, *m_setup.motion.animations),
      m_bodyEntrance(pageSpring, *m_setup.motion.animations), m_leavingBody(*m_setup.motion.animations),
      m_leavingGroup(*m_setup.motion.animations), m_leavingMove(*m_setup.motion.animations),
      m_groupEntrance(defaultAnimation, *m_setup.motion.animations), m_welcomeFade(*m_setup.motion.animations)
{
    OnboardingModel* model = m_setup.model;
    // The lookup holds the model through a QPointer, because copies of it live in the pages and
    // may be called after the model is gone. The settings store answers first, then the dashboard
    // store; with neither, the text is empty until a later rebuild asks again.
    m_t.lookup = [model = QPointer<OnboardingModel>(model)](const QString& key,
                                                            const Messages::Values& values) -> QString {
        if (!model)
            return {};
        if (SettingsStore* settings = model->settings())
            return settings->text(key, values);
        if (DashboardStore* dashboard = model->dashboard())
            return dashboard->text(key, values);
        return {};
    };
    setFixedSize(stageSize);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // A setup assistant over the dashboard, read as a dialog.
    BramwickUI::setAccessibleRole(this, QAccessible::Dialog);
    setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::window());
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    // The stage needs a flow to be built with, so one is made here already. startFresh() at the
    // end of the constructor replaces it and hands the new one to the stage.
    m_flow = freshFlow(*model, *m_setup.mover, *m_setup.defaults);
    m_welcome = new OnboardingWelcome(m_t, [this] { leaveWelcome(); });
    m_stage = new OnboardingStageView(*m_flow, m_welcome, m_setup.motion, this);
    m_stage->move(0, 0);

    m_pageLayer = new QWidget(this);
    m_pageLayer->setFixedSize(stageSize);
    m_pageLayout = new QVBoxLayout(m_pageLayer);
    // The fixed top margin keeps the chips and the body in the same place on every page; the
    // stretch below the body pushes the bar to the bottom edge.
    m_pageLayout->setContentsMargins(0, 262, 0, 0);
    m_pageLayout->setSpacing(0);
    m_bodyHost = new QWidget;
    auto* hostLayout = new QVBoxLayout(m_bodyHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_pageLayout->addWidget(m_bodyHost);
    m_pageLayout->addStretch();
    m_bar = new OnboardingBottomBar(barActions());
    m_pageLayout->addWidget(m_bar);

    m_camera.setOnStep([this] { m_stage->setCamera(m_camera.value()); });
    // Fades the page layer in while it rises into place: at a value of 0.5 it is half opaque and 6
    // points low.
    m_pageShown.setOnStep([this] {
        const qreal shown = m_pageShown.value();
        setWidgetOpacity(m_pageLayer, std::clamp(shown, 0.0, 1.0));
        m_pageLayer->move(0, int(std::round(pageDrop * (1 - shown))));
        // Only a visible page layer answers clicks and keys.
        m_pageLayer->setAttribute(Qt::WA_TransparentForMouseEvents, shown < 0.5);
    });
    // Slides the body by giving its host a margin on one side. A margin of 2 * dx moves the middle
    // of the remaining space by dx: at the start of a forward change dx is 40, so the left margin
    // is 80 and the middle lies 40 to the right. Going back, dx is negative and the right margin
    // is used, so neither margin is ever below zero.
    m_bodyEntrance.setOnStep([this] {
        if (!m_body)
            return;
        const qreal entered = m_bodyEntrance.value();
        setWidgetOpacity(m_body, std::clamp(entered, 0.0, 1.0));
        const int dx = int(std::round((m_bodyForward ? bodyShift : -bodyShift) * (1 - entered)));
        m_bodyHost->layout()->setContentsMargins(std::max(0, 2 * dx), 0, std::max(0, -2 * dx), 0);
    });
    m_groupEntrance.setOnStep(
        [this] { setWidgetOpacity(m_bar->group(), std::clamp(m_groupEntrance.value(), 0.0, 1.0)); });
    m_welcomeFade.setOnStep([this] { m_stage->setWelcomeOpacity(m_welcomeFade.value()); });
    // The new stores are connected first, then their status goes into the flow, and only then is
    // the scene rebuilt, so the pages are built from the new stores' state.
    connect(m_setup.model, &OnboardingModel::storesChanged, this, [this] {
        connectStores();
        followStatus();
        rebuildScene();
    });
    startFresh();
}

OnboardingWindow::~OnboardingWindow()
{
    // The model was given a plain pointer to the flow, which dies with this window, so it is taken
    // back here. The model itself may already be gone.
    if (m_setup.model)
        m_setup.model->setOnboarding(nullptr);
}

DodiZavudiUI::SettingsSection OnboardingWindow::guideSection(SourceID source)
{
    using Section = DodiZavudiUI::SettingsSection;
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // source without a section. Both Android sources share one section, and intervals_icu leaves
    // the switch for the return at the end.
    switch (source) {
    case SourceID::apple_health:
        return Section::apple;
    case SourceID::ultrahuman:
        return Section::ultrahuman;
    case SourceID::withings:
        return Section::withings;
    case SourceID::rungap:
        return Section::workouts;
    case SourceID::strava:
        return Section::strava;
    case SourceID::oura:
        return Section::oura;
    case SourceID::polar:
        return Section::polar;
    case SourceID::whoop:
        return Section::whoop;
    case SourceID::health_connect:
    case SourceID::samsung_health:
        return Section::android;
    case SourceID::intervals_icu:
        break;
    }
    return Section::intervals;
}

// ---- the flow ----

void OnboardingWindow::startFresh()
{
    // Assigning the new flow destroys the old one. Everything below that takes the flow, from the
    // model and the stage to the signal connections, has to be given the new one.
    m_flow = freshFlow(*m_setup.model, *m_setup.mover, *m_setup.defaults);
    OnboardingModel* model = m_setup.model;
    // Fails with a disconnected error when the model is gone, so the caller meets it like a lost
    // connection and not as an empty answer.
    m_flow->setLumoOriginLoader([model = QPointer<OnboardingModel>(model)]() -> QCoro::Task<LumoOrigin> {
        if (!model)
            throw RPCError::disconnected();
        co_return co_await model->lumoOrigin();
    });
    // The status goes in before followFlow() connects the signals, so this first update doesn't
    // reach the window's slots; rebuildScene() at the end shows its result.
    m_flow->update(currentStatus());
    m_setup.model->setOnboarding(m_flow.get());
    m_stage->setFlow(*m_flow);
    followFlow();
    connectStores();

    const bool termsOnly = m_flow->termsOnly();
    // A window that shows only the terms has no way in to play, so the camera and the page layer
    // jump straight to their end values. Otherwise both begin at 0.
    m_camera.jumpTo(termsOnly ? 1 : 0);
    m_stage->setCamera(m_camera.value());
    m_pageShown.jumpTo(termsOnly ? 1 : 0);
    m_welcomeFade.jumpTo(isPage(*m_flow, Kind::welcome) ? 1 : 0);
    m_stage->setWelcomeOpacity(m_welcomeFade.value());
    setRowsShown(0);
    m_moving = false;
    m_moveFailed = false;
    m_finished = false;
    m_bodyForward = true;
    // m_pageJustChanged is false here, so the chips are made anew for the new flow and the old
    // body goes without sliding out.
    rebuildScene();
}

void OnboardingWindow::followFlow()
{
    // The handles are dropped first so that a second call can't connect the same slots twice.
    // Handles whose flow has been destroyed do no harm: disconnecting them has no effect.
    for (const auto& connection : m_flowConnections)
        disconnect(connection);
    m_flowConnections = {
        connect(m_flow.get(), &OnboardingFlow::pageChanged, this, &OnboardingWindow::onPageChanged),
        connect(m_flow.get(), &OnboardingFlow::waitingChanged, this, &OnboardingWindow::updateBar),
        connect(m_flow.get(), &OnboardingFlow::waitingChanged, this, &OnboardingWindow::updateErrorLine),
        connect(m_flow.get(), &OnboardingFlow::statusChanged, this, &OnboardingWindow::updateBar),
        connect(m_flow.get(), &OnboardingFlow::statusChanged, this,
                [this] {
                    // The previews exist only while their page is shown; rebuildBody() clears both
                    // pointers, so a status that arrives on another page passes them by.
                    if (m_folderPreview)
                        m_folderPreview->setReady(m_flow->isReady(OnboardingSource::apple));
                    if (m_filesPreview)
                        m_filesPreview->setReady(m_flow->isReady(OnboardingSource::files));
                }),
        connect(m_flow.get(), &OnboardingFlow::termsCheckedChanged, this, &OnboardingWindow::updateBar),
    };
}

void OnboardingWindow::connectStores()
{
    // Runs at each fresh start and whenever the model's stores change. Without dropping the old
    // connections first, a store that stayed the same would call each slot once more after every
    // run.
    for (const auto& connection : m_storeConnections)
        disconnect(connection);
    m_storeConnections.clear();
    if (SettingsStore* settings = m_setup.model->settings()) {
        // Changed message tables rebuild the whole scene, since the widgets take their texts when
        // they are built. The other signals touch only the status, the bar or the error line.
        m_storeConnections << connect(settings, &SettingsStore::snapshotChanged, this, &OnboardingWindow::followStatus)
                           << connect(settings, &SettingsStore::noticeChanged, this, &OnboardingWindow::updateErrorLine)
                           << connect(settings, &SettingsStore::noticeIsErrorChanged, this,
                                      &OnboardingWindow::updateErrorLine)
                           << connect(settings, &SettingsStore::connectingChanged, this, &OnboardingWindow::updateBar)
                           << connect(settings, &SettingsStore::messagesChanged, this, &OnboardingWindow::rebuildScene);
    }
    if (DashboardStore* dashboard = m_setup.model->dashboard()) {
        m_storeConnections << connect(dashboard, &DashboardStore::demoBusyChanged, this, &OnboardingWindow::updateBar)
                           << connect(dashboard, &DashboardStore::syncingChanged, this, &OnboardingWindow::updateBar)
                           << connect(dashboard, &DashboardStore::viewChanged, this, &OnboardingWindow::updateBar)
                           << connect(dashboard, &DashboardStore::messagesTableChanged, this,
                                      &OnboardingWindow::rebuildScene)
                           << connect(dashboard, &DashboardStore::welcomeChanged, this, [this, dashboard] {
                                  // A window that showed only the terms becomes the full onboarding.
                                  if (dashboard->welcome() != WelcomeState::shown || !m_flow->termsOnly())
                                      return;
                                  // The restart sets the shown rows back to 0, so the reveal has
                                  // to be started after it. It is needed only if the new flow
                                  // opens on the welcome page.
                                  startFresh();
                                  if (isPage(*m_flow, Kind::welcome))
                                      BramwickUI::startTask(showWelcome());
                              });
    }
}

OnboardingStatus OnboardingWindow::currentStatus() const
{
    if (SettingsStore* settings = m_setup.model->settings())
        return OnboardingStatus::fromSettings(*settings);
    // Without a settings store the default status stands in, so the flow can be updated at any
    // time.
    return {};
}

void OnboardingWindow::followStatus() { m_flow->update(currentStatus()); }

void OnboardingWindow::onPageChanged()
{
    const bool welcome = isPage(*m_flow, Kind::welcome);
    // Starts the fade only when the welcome page is on the wrong side of half visible. A change
    // between two later pages leaves it alone, and a fade that is turned around goes on from its
    // current value.
    if (welcome != (m_welcomeFade.value() > 0.5))
        m_welcomeFade.start(m_welcomeFade.value(), welcome ? 1 : 0, 700ms, QEasingCurve::OutCubic);
    if (isPage(*m_flow, Kind::done))
        m_setup.sounds->play(u"Hero"_s);
    // Must be set before the rebuild: letBodyLeave() and the entrance spring both take their side
    // from it.
    m_bodyForward = m_flow->forward();
    // Noted before the rebuild takes the old page's widgets away. The QPointer turns null if the
    // focused widget is deleted before the timer runs.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // True only during this rebuild. It lets the old body slide out and keeps the chips; a rebuild
    // for new texts or stores runs without it and replaces both at once.
    m_pageJustChanged = true;
    rebuildScene();
    m_pageJustChanged = false;
    // A bar button the new page offers too keeps the focus; any other focused control went with the
    // old page. The new page's widgets show on the next turn.
    QTimer::singleShot(0, this, [this, focused] {
        const bool kept = focused && focused->hasFocus() && focused->isVisible() && m_bar->isAncestorOf(focused);
        if (isActiveWindow() && !kept)
            focusPage();
    });
}

void OnboardingWindow::focusPage()
{
    if (m_body && BramwickUI::focusFirstControl(m_body))
        return;
    // Without controls of its own the page is answered in the bar: its main button, else the first.
    for (auto* main : m_bar->findChildren<OnboardingAccentButton*>()) {
        if (main->isVisible() && main->isEnabled()) {
            main->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    BramwickUI::focusFirstControl(this);
}

void OnboardingWindow::setRowsShown(int rows)
{
    m_rowsShown = rows;
    m_welcome->setRowsShown(rows);
}

// ---- the layers ----

void OnboardingWindow::animate(SpringMath animation, const std::function<void()>& change)
{
    // Puts the animation in place for as long as the change runs, so that rebuildScene() and the
    // chips, which refer to the same transaction, can pick it up. With reduced motion it is empty
    // and the change happens at once. The earlier value is put back afterwards, so an inner call
    // doesn't end the animation of an outer one.
    const std::optional<SpringMath> outer =
        std::exchange(m_transaction.animation, m_setup.motion.reduceMotion() ? std::nullopt : std::optional(animation));
    change();
    m_transaction.animation = outer;
}

void OnboardingWindow::rebuildScene()
{
    m_welcome->refresh();
    const bool onMove = isPage(*m_flow, Kind::move);
    // Must come before retireWidget(), while the scene still exists to be animated out. It leaves
    // only when the flow has moved on inside animate(); a rebuild on the move page itself swaps
    // the scene without an effect.
    if (m_moveScene && !onMove && m_transaction.animation)
        m_leavingMove.leave(m_moveScene, this, 0, *m_transaction.animation);
    retireWidget(m_moveScene);
    m_moveScene = nullptr;
    m_stage->setVisible(!onMove);
    if (onMove) {
        m_moveScene = makeMoveScene();
        m_moveScene->show();
    }
    rebuildBody();
    updateBar();
    // The move scene and the welcome page bring their own buttons, so the layer with the bar is
    // hidden for both. This comes after rebuildBody(), where letBodyLeave() still needs the
    // visibility the old page had.
    m_pageLayer->setVisible(!onMove && !isPage(*m_flow, Kind::welcome));
    // A new move scene is created on top of its siblings, so the layer is raised again to stay
    // above the scene and the stage.
    m_pageLayer->raise();
}

QWidget* OnboardingWindow::makeMoveScene()
{
    auto* scene = new QWidget(this);
    scene->setFixedSize(stageSize);
    auto* layout = new QVBoxLayout(scene);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The folder is named after the place the app was started from, as the mover reports it.
    const QString folder = AppLocation::folderName(m_setup.mover->originalPath());
    layout->addWidget(new OnboardingMoveContent(m_t, folder, m_moveFailed), 1);
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(barInset, barInset, barInset, barInset);
    row->setSpacing(10);
    row->addWidget(new OnboardingQuietButton(m_t(u"macos.onboarding.move.skip"_s), !m_moving, [this] { leaveMove(); }));
    row->addStretch(1);
    // While the move runs, a spinner and a waiting text replace the action button and skipping is
    // disabled, so the move can be neither started twice nor skipped halfway. Each change of
    // m_moving therefore needs a rebuild to show.
    if (m_moving) {
        row->addWidget(new OnboardingSpinner(14));
        row->addWidget(
            onboardingText(m_t(u"macos.onboarding.move.waiting"_s), {12, QFont::Normal, Theme::secondary()}));
    } else {
        row->addWidget(new OnboardingAccentButton(m_t(u"macos.onboarding.move.action"_s), true, true,
                                                  [this] { BramwickUI::startTask(move()); }));
    }
    layout->addWidget(bar);
    return scene;
}

void OnboardingWindow::letBodyLeave()
{
    // Clears an earlier leaving body even if none follows, so quick page changes don't pile up.
    // The new one leaves only on a real page change from a page that was visible, so not from the
    // welcome or move page. Going forward it leaves to the left, while the new body comes in from
    // the right.
    m_leavingBody.clear();
    if (m_body && m_pageJustChanged && m_pageLayer->isVisible() && !m_setup.motion.reduceMotion())
        m_leavingBody.leave(m_body, m_pageLayer, m_bodyForward ? -bodyShift : bodyShift, pageSpring);
}

void OnboardingWindow::rebuildBody()
{
    letBodyLeave();
    retireWidget(m_body);
    // The error line and the previews are part of the old body, so their pointers are cleared with
    // it. The slots that use them test for null.
    m_body = nullptr;
    m_errorLine = nullptr;
    m_folderPreview = nullptr;
    m_filesPreview = nullptr;
    const OnboardingPage page = m_flow->page();
    const bool paged = page.kind != Kind::move && page.kind != Kind::welcome;
    // From page to page the chips stay: they follow the flow themselves, inside its animation.
    if (!paged || !m_pageJustChanged) {
        retireWidget(m_chips);
        m_chips = nullptr;
        m_chipsView = nullptr;
    }
    if (!paged)
        return;

    // Inserted at index 0, above the body host, as the chips can be made long after the layout was
    // set up.
    if (!m_chips) {
        m_chipsView = new OnboardingChips(m_t, *m_flow, m_transaction, *m_setup.motion.animations);
        m_chips = new QWidget;
        auto* chipsLayout = new QVBoxLayout(m_chips);
        chipsLayout->setContentsMargins(0, 0, 0, 22);
        chipsLayout->addWidget(m_chipsView, 0, Qt::AlignHCenter);
        m_pageLayout->insertWidget(0, m_chips);
        // Hidden on the terms page, its place kept.
        QSizePolicy keep = m_chipsView->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_chipsView->setSizePolicy(keep);
    }
    m_chipsView->setVisible(page.kind != Kind::terms);

    QWidget* body = nullptr;
    switch (page.kind) {
    case Kind::terms: {
        auto* terms = new OnboardingTermsContent(
            m_t, m_flow->termsChecked(),
            [flow = QPointer<OnboardingFlow>(m_flow.get())](bool on) {
                if (flow)
                    flow->setTermsChecked(on);
            },
            [this](const QUrl& url) { m_setup.workspace->open(url); });
        // The box follows the flag wherever it is changed.
        connect(m_flow.get(), &OnboardingFlow::termsCheckedChanged, terms->checkbox(),
                [box = terms->checkbox(), flow = m_flow.get()] { box->setChecked(flow->termsChecked()); });
        body = terms;
        break;
    }
    case Kind::source:
        // A page of kind source must carry its source, as it is read here without a check.
        body = sourcePage(*page.source);
        break;
    case Kind::done:
        body = new OnboardingDoneContent(m_t, m_flow->anyReady());
        break;
    default:
        return;
    }
    m_body = body;
    m_bodyHost->layout()->addWidget(m_body);
    // Each rebuild plays the entrance, from 0 to 1. With reduced motion the spring starts at its
    // target, so nothing moves.
    m_bodyEntrance.jumpTo(m_setup.motion.reduceMotion() ? 1 : 0);
    m_bodyEntrance.setTarget(1);
}

QWidget* OnboardingWindow::sourcePage(OnboardingSource source)
{
    // The page is built without a settings store too: the folders are then unknown, the accounts
    // view is left out and the error line stays hidden. When the store arrives, storesChanged
    // rebuilds the page.
    auto* page = new OnboardingColumn(10);
    page->add(new OnboardingSourceHeader(m_t, source));
    SettingsStore* settings = m_setup.model->settings();
    switch (source) {
    case OnboardingSource::apple:
        m_folderPreview = new OnboardingFolderPreview(
            m_flow->isReady(source), settings ? settings->inboxFolder() : std::nullopt, m_setup.home, m_setup.motion);
        page->add(m_folderPreview, 2);
        page->add(onboardingText(m_t(u"macos.onboarding.apple.hint"_s),
                                 {10.5, QFont::Normal, Theme::tertiary(), Qt::AlignHCenter, 470}));
        break;
    case OnboardingSource::accounts:
        if (settings) {
            page->add(new OnboardingAccountsView(
                          m_t, *m_flow, *settings, [this](OnboardingSource ready) { succeeded(ready); },
                          [model = QPointer<OnboardingModel>(m_setup.model)](SourceID account) {
                              // The guide opens through the model, which is held weakly because
                              // the view may outlive it.
                              if (model)
                                  model->openSettings(guideSection(account));
                          }),
                      2);
        }
        break;
    case OnboardingSource::files:
        m_filesPreview = new OnboardingFilesPreview(m_flow->isReady(source), workoutFolderName(), m_setup.motion);
        page->add(m_filesPreview, 2);
        break;
    }
    m_errorLine = onboardingText(QString(), {11, QFont::Normal, Theme::error(), Qt::AlignHCenter, 480});
    page->add(m_errorLine);
    // Filled at once, so a notice that was already there when the page was built shows without
    // waiting for the next signal.
    updateErrorLine();
    return page;
}

std::optional<QString> OnboardingWindow::workoutFolderName() const
{
    SettingsStore* settings = m_setup.model->settings();
    const std::optional<QString> folder = settings ? settings->workoutFolder() : std::nullopt;
    if (!folder)
        return std::nullopt;
    QString path = *folder;
    // Strips slashes at the end, so that "/data/Runs//" gives "Runs" and not an empty name. The
    // size check keeps a lone "/" from being cut to nothing; its name comes out empty. A path
    // without a slash is returned whole, as lastIndexOf() gives -1 and the cut starts at 0.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

void OnboardingWindow::updateErrorLine()
{
    if (!m_errorLine)
        return;
    SettingsStore* settings = m_setup.model->settings();
    // A notice that is no error stays out of this line, and an error is held back while the flow
    // waits. waitingChanged calls this again, so it shows once the waiting ends.
    const bool shows = settings && settings->notice() && settings->noticeIsError() && !m_flow->isWaiting();
    setOnboardingText(m_errorLine, shows ? *settings->notice() : QString());
    m_errorLine->setVisible(shows);
}

QString OnboardingWindow::errorLine() const
{
    // isHidden() asks only about the line itself, whereas isVisible() would also be false while
    // the window isn't on screen.
    return m_errorLine && !m_errorLine->isHidden() ? m_errorLine->text() : QString();
}

void OnboardingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::window());
}

// ---- window events ----

void OnboardingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    // Un-minimising shows the window again; only the first showing places it and starts the reveal.
    m_shownOnce = true;
    // Moves the window so that its middle lies on the middle of the screen's free area.
    if (QScreen* screen = this->screen())
        QWidget::move(screen->availableGeometry().center() - rect().center());
    bringToFront();
    if (isPage(*m_flow, Kind::welcome))
        BramwickUI::startTask(showWelcome());
}

void OnboardingWindow::closeEvent(QCloseEvent* event)
{
    DashboardStore* dashboard = m_setup.model->dashboard();
    const std::optional<WelcomeState> welcome = dashboard ? std::optional(dashboard->welcome()) : std::nullopt;
    // Closing early may release the dashboard, depending on the kind of flow and the welcome
    // state. m_finished keeps a finished onboarding, or a second close event, from dismissing the
    // welcome again.
    if (!m_finished && dashboard && OnboardingFlow::closeReleasesDashboard(m_flow->termsOnly(), welcome))
        dashboard->dismissWelcome();
    m_finished = true;
    event->accept();
}

void OnboardingWindow::mousePressEvent(QMouseEvent* event)
{
    // The background stands in for the title bar.
    if (event->button() == Qt::LeftButton && windowHandle() && Platform::WindowDrag::startMove(windowHandle())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void OnboardingWindow::bringToFront()
{
    // Waits for the next turn of the event loop, after the show event has been handled, and looks
    // up the window handle only then.
    QTimer::singleShot(0, this, [this] {
        if (QWindow* window = windowHandle()) {
            m_setup.front->activate(window);
            m_setup.front->raise(window);
        }
    });
}

void OnboardingWindow::closeToDashboard()
{
    // With WA_DeleteOnClose the window is deleted later, from the event loop, so its members can
    // still be used below.
    close();
    QWidget* dashboard = m_setup.model->dashboardWindow();
    if (!dashboard || !dashboard->windowHandle())
        return;
    QWindow* window = dashboard->windowHandle();
    // A minimised dashboard is brought back before it is activated and raised.
    if (dashboard->isMinimized())
        m_setup.front->unminimise(window);
    m_setup.front->activate(window);
    m_setup.front->raise(window);
}

OnboardingWindow* makeOnboardingWindow(CoreModel& model, OnboardingUpdates* updates)
{
    // Lives as long as the core model, whose child it is.
    auto* onboardingModel = model.findChild<CoreOnboardingModel*>();
    if (!onboardingModel)
        onboardingModel = new CoreOnboardingModel(model, &model);
    // Static because the window keeps only a pointer to the mover; the same one serves each later
    // window.
    static AppMover mover;
    OnboardingWindow::Setup setup;
    setup.model = onboardingModel;
    setup.updates = updates;
    setup.mover = &mover;
    setup.sounds = &Platform::Sounds::system();
    setup.defaults = &Platform::Defaults::standard();
    setup.front = &Platform::WindowFront::system();
    setup.workspace = &model.workspace();
    setup.motion.reduceMotion = [] { return Platform::Appearance::shared().reduceMotion(); };
    setup.home = QDir::homePath();
    auto* window = new OnboardingWindow(std::move(setup));
    // The window deletes itself once closed, so a caller that keeps the pointer has to notice when
    // it is gone.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace DodiZavudiApp
