/*
 * Shows one of three stacked pages: empty, progress or failure. refresh() derives the page, texts
 * and buttons from the model each time, and runs at construction, on five model signals and when
 * the one-shot delay ends. Failure goes before the other two; otherwise m_showsProgress, set by
 * that delay, decides between empty and progress.
 */
#include "DodiZavudiApp/Window/StartView.h"

#include "DodiZavudiApp/AppQuit.h"
#include "DodiZavudiApp/AppRelaunch.h"
#include "DodiZavudiApp/CoreModel.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "Platform/Announcer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::CoreState;
using DodiZavudiKit::FallbackKey;
using DodiZavudiKit::FallbackTexts;
using namespace DodiZavudiUI;

namespace {

DashboardButton* startButton(std::function<void()> action)
{
    // The label starts empty; refresh() fills it in when a failure is shown.
    auto* button = new DashboardButton(ButtonLabel::of(QString()), OutlineButtonStyle{}, std::move(action));
    button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    return button;
}

// Centres the given widgets as one column in the middle of the view.
QWidget* centred(const QList<QWidget*>& items, int spacing, int inset)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(spacing);
    // Equal stretches above and below the items keep them in the vertical middle.
    column->addStretch(1);
    for (QWidget* item : items)
        column->addWidget(item, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace

StartView::StartView(CoreModel& model, FeedbackButtonFactory feedback, Platform::Clock& clock, QWidget* parent)
    : QWidget(parent), m_model(model), m_clock(clock)
{
    installDashboardPaletteRoot(this);
    setMinimumSize(420, 200);
    m_stack = new QStackedLayout(this);
    m_empty = new QWidget;
    m_stack->addWidget(m_empty);

    auto* spinner = new BusySpinner;
    m_preparing = new DashboardText(QString(), 13, QFont::Normal, &DashboardPalette::muted);
    m_progress = centred({spinner, m_preparing}, 12, 0);
    m_stack->addWidget(m_progress);

    m_message = new DashboardText(QString(), BramwickTokens::FamilyTokens::FontSize::title3, QFont::Normal,
                                  &DashboardPalette::text);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    m_retry = startButton([this] { BramwickUI::startTask(m_model.retryLoad()); });
    m_restart = startButton([this] { BramwickUI::startTask(AppRelaunch::relaunch(m_model)); });
    m_quit = startButton([this] { AppQuit::quit(m_model); });
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (QWidget* button : {m_retry, m_restart, m_quit})
        row->addWidget(button);
    QList<QWidget*> items{m_message, actions};
    if (feedback)
        items.append(feedback(text(FallbackKey::menuFeedback), nullptr));
    m_failure = centred(items, 16, 40);
    m_stack->addWidget(m_failure);

    // One slot serves all five signals, because refresh() reads the whole state anew and does not
    // need to know what changed.
    for (auto signal : {&CoreModel::stateChanged, &CoreModel::preparingChanged, &CoreModel::loadFailedChanged,
                        &CoreModel::coreStoppedChanged, &CoreModel::messagesChanged})
        connect(&m_model, signal, this, &StartView::refresh);
    refresh();
}

// Stops a delay that is still pending; the weak guard in its callback covers the same case.
StartView::~StartView() { m_delay.cancel(); }

QString StartView::text(FallbackKey key) const
{
    // The language is worked out on each call, so a changed locale shows at the next refresh().
    const QString language = FallbackTexts::language(m_model.launchCache().appLocale(), m_model.preferredLanguages());
    return FallbackTexts::textWithApp(key, language, m_model.appName());
}

bool StartView::offersRestart() const
{
    return m_model.coreStopped() || m_model.state().kind == CoreState::Kind::Failed;
}

// A failed load counts as a failure too, but one that can be retried while the core is up.
bool StartView::isFailed() const { return offersRestart() || m_model.loadFailed(); }

// The model may be preparing while the empty or failure page is in front; the line counts as shown
// only on the progress page.
bool StartView::showsPreparingLine() const { return shownName() == QLatin1String("progress") && m_model.preparing(); }

QString StartView::shownName() const
{
    QWidget* shown = m_stack->currentWidget();
    if (shown == m_failure)
        return QStringLiteral("failure");
    return shown == m_progress ? QStringLiteral("progress") : QStringLiteral("empty");
}

void StartView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide, but the delay runs only once, from the first showing
    // and not from construction.
    if (m_delayStarted)
        return;
    m_delayStarted = true;
    m_delay = m_clock.schedule(progressDelay, [guard = QPointer<StartView>(this)] {
        if (!guard)
            return;
        // Set even if a failure is in front: refresh() keeps the failure page then, and goes
        // straight to progress once the failure clears.
        guard->m_showsProgress = true;
        guard->refresh();
    });
}

void StartView::refresh()
{
    m_preparing->setText(text(FallbackKey::corePreparing));
    m_preparing->setVisible(m_model.preparing());
    if (isFailed()) {
        const QString message = text(FallbackKey::coreFailed);
        m_message->setText(message);
        m_retry->setLabel(ButtonLabel::of(text(FallbackKey::retry)));
        m_restart->setLabel(ButtonLabel::of(text(FallbackKey::restart)));
        m_quit->setLabel(ButtonLabel::of(text(FallbackKey::quit)));
        // Exactly one of the two is offered: a failed load with the core running gives retry, a
        // stopped or failed core gives restart. Quit stays in both cases.
        m_retry->setVisible(!offersRestart());
        m_restart->setVisible(offersRestart());
        m_stack->setCurrentWidget(m_failure);
        // Comes on every refresh during a failure; announce() drops the repeats.
        announce(message);
        return;
    }
    m_stack->setCurrentWidget(m_showsProgress ? m_progress : m_empty);
}

void StartView::announce(const QString& text)
{
    // m_seen holds the last text, so several signals with the same message lead to one
    // announcement. It starts without a value, which differs from any text, so the first message
    // gets through.
    if (!text.isEmpty() && text != m_seen)
        Platform::Announcer::shared().announce(text);
    m_seen = text;
}

void StartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted here so that the bare empty page shows the dashboard's background colour.
    painter.fillRect(rect(), paletteOf(this).bg);
}

} // namespace DodiZavudiApp
