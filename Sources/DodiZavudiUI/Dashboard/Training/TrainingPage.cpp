#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"

#include "BramwickUI/FirstControl.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUI/Window/EscapeOwner.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Training/LoadFailedLine.h"
#include "DodiZavudiUI/Dashboard/Training/LoadingLine.h"
#include "DodiZavudiUI/Dashboard/Training/SwipeBackMonitor.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepControls.h"
#include "Platform/Appearance.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingLevel;
using DodiZavudiKit::TrainingStore;

TrainingPage::TrainingPage(DodiZavudiKit::DashboardStore& store, TrainingLevelViews views, QWidget* parent)
    : QWidget(parent), m_store(store), m_views(std::move(views)), m_stack(new QVBoxLayout(this)),
      m_escape(new BramwickUI::EscapeClaim(this, BramwickUI::EscapeClaim::Layer::page,
                                           [this] { m_store.training().handleEscape(); })),
      m_swipe(new SwipeBackMonitor(this, Platform::Appearance::shared()))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(BramwickUI::wholePoints(TrainingPageStyle::spacing));
    m_stack->setAlignment(Qt::AlignTop);

    TrainingStore* training = &store.training();
    for (const auto signal :
         {&TrainingStore::levelChanged, &TrainingStore::homeChanged, &TrainingStore::sportPageChanged,
          &TrainingStore::detailChanged, &TrainingStore::failedChanged})
        connect(training, signal, this, &TrainingPage::rebuild);
    // A keyboard user who opens or leaves a level lands on its first control once it shows, not on
    // whatever Qt picks when the old level's widgets go.
    connect(training, &TrainingStore::levelChanged, this, [this] {
        m_focusPending = KeyboardInputTracker::shared().lastInputWasKeyboard();
        m_focusPicked = nullptr;
    });
    connect(&store, &DodiZavudiKit::DashboardStore::loadingChanged, this, &TrainingPage::updateBusy);
    connect(&store, &DodiZavudiKit::DashboardStore::syncingChanged, this, &TrainingPage::updateBusy);
    rebuild();
}

bool TrainingPage::escapeActive() const { return m_escape->holds(this); }

bool TrainingPage::busy() const { return m_store.loading() || m_store.syncing(); }

void TrainingPage::updateBusy()
{
    // Half opacity only while busy, drawn only for the part being painted, not all the page's length.
    setDimmed(this, busy());
    // Clicks pass through while busy; Escape and the path bar above stay active.
    setAttribute(Qt::WA_TransparentForMouseEvents, busy());
    const bool hasParent = m_store.training().level().parent().has_value();
    m_swipe->update(hasParent && !busy(), [training = QPointer(&m_store.training())] {
        if (training)
            training->handleEscape();
    });
}

void TrainingPage::rebuild()
{
    const DodiZavudiKit::TrainingStore& training = m_store.training();
    retire(m_failure);
    m_failure = nullptr;
    if (!refreshed()) {
        retire(m_level);
        m_level = levelView();
        if (m_level)
            m_stack->addWidget(m_level);
    }
    // Parts shown later can come before the control picked so far.
    if (m_focusPicked && m_focusPicked->hasFocus())
        m_focusPending = true;
    if (m_focusPending)
        focusLevelLater(focusAttempts);
    if (training.failed()) {
        const QString message = m_store.text(QStringLiteral("macos.error.generic"));
        m_failure = new LoadFailedLine(message, m_store.text(QStringLiteral("macos.action.retry")), [this] {
            BramwickUI::startTask(m_store.training().retry());
        });
        m_stack->insertWidget(0, m_failure);
        announcesStatus(m_failure, message); // placed first, so it reads the page's environment
    }

    // On the home level Escape is not the page's.
    m_escape->setActive(training.level().parent().has_value());
    updateBusy();
}

void TrainingPage::focusLevelLater(int attempts)
{
    // A level's parts can take a few turns to show; the first control that does takes the focus, and
    // a part shown above it later takes it over while the user has not moved it.
    const std::chrono::milliseconds wait =
        attempts == focusAttempts ? std::chrono::milliseconds(0) : TrainingPageStyle::focusRetry;
    QTimer::singleShot(wait, this, [this, attempts] {
        const bool stillPicked = m_focusPicked && m_focusPicked->hasFocus();
        if (!(m_focusPending || stillPicked) || !m_level || !window()->isActiveWindow())
            return;
        if (BramwickUI::focusFirstControl(m_level)) {
            m_focusPending = false;
            m_focusPicked = QApplication::focusWidget();
        }
        if (attempts > 1)
            focusLevelLater(attempts - 1);
    });
}

QWidget* TrainingPage::loadingWith(QWidget* above)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(TrainingPageStyle::spacing));
    if (above)
        layout->addWidget(above);
    layout->addWidget(new LoadingLine(m_store.text(QStringLiteral("health.loading"))));
    return box;
}

void TrainingPage::retire(QWidget* view)
{
    // A click in the view may be what changed the level: it goes once that click is handled.
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

bool TrainingPage::refreshed()
{
    const DodiZavudiKit::TrainingStore& training = m_store.training();
    const TrainingLevel& level = training.level();
    if (!m_level)
        return false;
    if (m_shown == Shown::home && level.kind == TrainingLevel::Kind::home && training.home() && m_views.refreshHome)
        return m_views.refreshHome(m_level, *training.home());
    if (m_shown == Shown::sportPage && level.kind == TrainingLevel::Kind::sport && training.sportPage() &&
        training.sportPage()->sport == level.id && training.contentReady() && m_views.refreshSportPage)
        return m_views.refreshSportPage(m_level, *training.sportPage());
    // A reload of the open workout (its online extras, say) keeps the page's cursor and choices.
    if (m_shown == Shown::workout && level.kind == TrainingLevel::Kind::workout && training.detail() &&
        training.detail()->start == level.id && m_views.refreshWorkout)
        return m_views.refreshWorkout(m_level, *training.detail());
    return false;
}

QWidget* TrainingPage::levelView()
{
    m_shown = Shown::other;
    const DodiZavudiKit::TrainingStore& training = m_store.training();
    const TrainingLevel& level = training.level();
    switch (level.kind) {
    case TrainingLevel::Kind::home:
        if (training.home()) {
            m_shown = Shown::home;
            return m_views.home(m_store, *training.home());
        }
        return training.failed() ? nullptr : loadingWith(nullptr);
    case TrainingLevel::Kind::sport:
        if (training.sportPage() && training.sportPage()->sport == level.id && training.contentReady()) {
            m_shown = Shown::sportPage;
            return m_views.sportPage(m_store, *training.sportPage());
        }
        // the sport tabs stay while a sport page loads
        return training.failed() ? nullptr : loadingWith(m_views.sportTabs(m_store));
    case TrainingLevel::Kind::workout: {
        std::optional<DodiZavudiKit::WorkoutSummaryView> shown;
        if (training.detail() && training.detail()->start == level.id)
            shown = training.detail(); // a detail left from another workout is never drawn
        if (!shown && training.failed())
            return nullptr;
        if (shown)
            m_shown = Shown::workout;
        QWidget* content = m_views.workout(m_store, shown);
        using Style = TrainingPageStyle;
        QWidget* card = dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
        Environment::install(card).set(workoutStepControls, std::optional(WorkoutStepControls(m_store)));
        return card;
    }
    }
    return nullptr;
}

void TrainingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        BramwickUI::startTask(m_store.training().setVisible(true));
}

void TrainingPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        BramwickUI::startTask(m_store.training().setVisible(false));
}

} // namespace DodiZavudiUI
