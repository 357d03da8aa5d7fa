/*
 * Keeps one environment value, the surface choice, up to date on a widget that wraps a window's
 * content. The constructor, the model's storesMade signal and each settings snapshot all lead to
 * apply(), which asks the model afresh.
 */
#include "DodiZavudiApp/Window/SurfaceChoiceRoot.h"

#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

SurfaceChoiceRoot::SurfaceChoiceRoot(CoreModel& model, QWidget* content, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    apply();
    setContent(content);
    connect(&m_model, &CoreModel::storesMade, this, [this] { follow(); });
    follow();
}

void SurfaceChoiceRoot::setContent(QWidget* content)
{
    if (content == m_content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

void SurfaceChoiceRoot::follow()
{
    // The settings may still be null on the constructor's call; the unique connection keeps a
    // repeated follow() from applying each snapshot twice.
    if (DodiZavudiKit::SettingsStore* settings = m_model.settings())
        connect(settings, &DodiZavudiKit::SettingsStore::snapshotChanged, this, &SurfaceChoiceRoot::apply,
                Qt::UniqueConnection);
    apply();
}

void SurfaceChoiceRoot::apply()
{
    BramwickUI::Environment::install(this).set(DodiZavudiUI::DashboardKeys::surfaceChoice, m_model.surfaceChoice());
}

} // namespace DodiZavudiApp
