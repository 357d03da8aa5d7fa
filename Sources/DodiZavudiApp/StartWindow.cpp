#include "DodiZavudiApp/StartWindow.h"

#include "DodiZavudiApp/CoreModel.h"

#include "BramwickUI/StartTask.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

// Interim: the page's title and subtitle as plain text, until the dashboard page takes this place.
QWidget* makeDashboardContent(CoreModel& model, QWidget* parent)
{
    auto* placeholder = new QLabel(parent);
    placeholder->setTextFormat(Qt::PlainText);
    placeholder->setAlignment(Qt::AlignCenter);
    DashboardStore* store = model.dashboard();
    const auto show = [placeholder, store] {
        const std::optional<DashboardView>& view = store->view();
        placeholder->setText(view ? view->title + u"\n"_s + view->subtitle : QString());
    };
    QObject::connect(store, &DashboardStore::viewChanged, placeholder, show);
    show();
    return placeholder;
}

StartWindow::StartWindow(CoreModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_layout(new QVBoxLayout(this)), m_state(new QLabel(this)),
      m_retry(new QPushButton(this))
{
    m_state->setTextFormat(Qt::PlainText);
    m_state->setAlignment(Qt::AlignCenter);
    m_layout->addStretch();
    m_layout->addWidget(m_state);
    m_layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_layout->addStretch();
    connect(m_retry, &QPushButton::clicked, this, [this] { BramwickUI::startTask(m_model.retryLoad()); });
    for (auto signal : {&CoreModel::stateChanged, &CoreModel::preparingChanged, &CoreModel::loadFailedChanged,
                        &CoreModel::messagesChanged, &CoreModel::storesMade})
        connect(&m_model, signal, this, &StartWindow::update);
    update();
}

CoreOrFallbackText StartWindow::texts() const
{
    const QString language = FallbackTexts::language(m_model.launchCache().appLocale(), m_model.preferredLanguages());
    return CoreOrFallbackText{m_model.messages(), language, {{u"app"_s, m_model.appName()}}, m_model.appName()};
}

QString StartWindow::stateLine() const
{
    const CoreOrFallbackText text = texts();
    if (m_model.state().kind == CoreState::Kind::Failed || m_model.loadFailed())
        return text(FallbackKey::coreFailed);
    if (m_model.preparing())
        return text(FallbackKey::corePreparing);
    // Starting: the core's loading text once known, until then the application's name.
    return text.has(u"health.loading"_s) ? text.core(u"health.loading"_s) : m_model.appName();
}

bool StartWindow::showsRetry() const { return m_model.loadFailed() && m_model.state().isRunning(); }

void StartWindow::update()
{
    if (!m_content && m_model.dashboard() && m_model.messages()) {
        m_content = makeDashboardContent(m_model, this);
        m_layout->insertWidget(0, m_content, 1);
    }
    const bool waiting = !m_content || m_model.state().kind == CoreState::Kind::Failed || m_model.loadFailed() ||
                         m_model.preparing();
    m_state->setText(stateLine());
    m_state->setVisible(waiting);
    m_retry->setText(texts()(FallbackKey::retry));
    m_retry->setVisible(showsRetry());
}

} // namespace DodiZavudiApp
