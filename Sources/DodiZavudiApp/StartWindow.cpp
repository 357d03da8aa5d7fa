/*
 * Shows a centred state line with a retry button while the core gets ready, and puts the dashboard
 * content above them once it can be built. Model signals all lead to update(), which works out the
 * whole display anew from the model, so their order does not matter. The content is made once and
 * stays, even if a later failure brings the state line back.
 */
#include "DodiZavudiApp/StartWindow.h"

#include "DodiZavudiApp/CoreModel.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/InterimPageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

// The dashboard page beside the interim page bar, until the dashboard window takes this place.
QWidget* makeDashboardContent(CoreModel& model, QWidget* parent)
{
    auto* host = new QWidget(parent);
    DodiZavudiUI::DashboardContentOptions options;
    // Opening settings does nothing from this page, but the callback is still set, so a caller
    // need not test for an empty one.
    options.showSettings = [](std::optional<DodiZavudiUI::SettingsSection>) {};
    options.page = DashboardPageID::overview;
    // Until the onboarding window exists, its placeholder opens the demo, as onboarding's last page can.
    DashboardStore* store = model.dashboard();
    options.showOnboarding = [store] { BramwickUI::startTask(store->startDemoFromWelcome()); };
    // The page callback has to exist before the content it acts on. Both share this holder, which
    // is filled after construction; until then, and after the content is deleted, the pointer is
    // null and a selection is ignored.
    auto shown = std::make_shared<QPointer<DodiZavudiUI::DashboardContent>>();
    options.onSelectPage = [shown](DashboardPageID page) {
        if (*shown)
            (*shown)->setPage(page);
    };
    auto* content = new DodiZavudiUI::DashboardContent(*store, std::move(options));
    *shown = content;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DodiZavudiUI::interimPageBar([content](DashboardPageID page) { content->setPage(page); }));
    layout->addWidget(content, 1);
    return host;
}

StartWindow::StartWindow(CoreModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_layout(new QVBoxLayout(this)), m_state(new QLabel(this)),
      m_retry(new QPushButton(this))
{
    // Plain text keeps characters such as < in a message from being read as markup.
    m_state->setTextFormat(Qt::PlainText);
    m_state->setAlignment(Qt::AlignCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_state);
    m_layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_layout->addStretch();
    connect(m_retry, &QPushButton::clicked, this, [this] { BramwickUI::startTask(m_model.retryLoad()); });
    // The signals share one signature, so one loop connects them all to the same slot.
    for (auto signal : {&CoreModel::stateChanged, &CoreModel::preparingChanged, &CoreModel::loadFailedChanged,
                        &CoreModel::messagesChanged, &CoreModel::storesMade})
        connect(&m_model, signal, this, &StartWindow::update);
    // Signals sent before this window existed are not repeated, so the present state is read once
    // here.
    update();
}

CoreOrFallbackText StartWindow::texts() const
{
    // The language is chosen from the cached app locale and the preferred languages, so a text can
    // be found while the model has no messages yet.
    const QString language = FallbackTexts::language(m_model.launchCache().appLocale(), m_model.preferredLanguages());
    return CoreOrFallbackText{m_model.messages(), language, {{u"app"_s, m_model.appName()}}, m_model.appName()};
}

QString StartWindow::stateLine() const
{
    // Failure is tested before preparing: if both hold, the failure text shows. With neither, the
    // loading text or the name is the last resort.
    const CoreOrFallbackText text = texts();
    if (m_model.state().kind == CoreState::Kind::Failed || m_model.loadFailed())
        return text(FallbackKey::coreFailed);
    if (m_model.preparing())
        return text(FallbackKey::corePreparing);
    // Starting: the core's loading text once known, until then the application's name.
    return text.has(u"health.loading"_s) ? text.core(u"health.loading"_s) : m_model.appName();
}

// Retry needs a failed load in a running core. With the state Failed the failure line shows, but
// no button.
bool StartWindow::showsRetry() const { return m_model.loadFailed() && m_model.state().isRunning(); }

void StartWindow::update()
{
    // Both the store and the messages must be there. The check on m_content keeps later signals
    // from building a second page.
    if (!m_content && m_model.dashboard() && m_model.messages()) {
        m_content = makeDashboardContent(m_model, this);
        // At index 0 with stretch 1 the content takes the free height, as the spacers around the
        // label have stretch 0.
        m_layout->insertWidget(0, m_content, 1);
    }
    // Existing content does not end the waiting by itself: a failure or a new preparation shows
    // the line again beneath the dashboard.
    const bool waiting = !m_content || m_model.state().kind == CoreState::Kind::Failed || m_model.loadFailed() ||
                         m_model.preparing();
    m_state->setText(stateLine());
    m_state->setVisible(waiting);
    m_retry->setText(texts()(FallbackKey::retry));
    m_retry->setVisible(showsRetry());
}

} // namespace DodiZavudiApp
