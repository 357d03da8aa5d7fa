/*
 * Passes the onboarding window's requests on to the core model, which it holds by reference and
 * which must outlive it. The model's storesMade signal is relayed as storesChanged.
 */
#include "DodiZavudiApp/Onboarding/OnboardingModel.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiApp {

using namespace std::chrono_literals;

CoreOnboardingModel::CoreOnboardingModel(CoreModel& model, QObject* parent) : OnboardingModel(parent), m_model(model)
{
    connect(&model, &CoreModel::storesMade, this, &OnboardingModel::storesChanged);
}

DodiZavudiKit::SettingsStore* CoreOnboardingModel::settings() const { return m_model.settings(); }

DodiZavudiKit::DashboardStore* CoreOnboardingModel::dashboard() const { return m_model.dashboard(); }

void CoreOnboardingModel::setOnboarding(DodiZavudiKit::OnboardingFlow* flow) { m_model.setOnboarding(flow); }

QWidget* CoreOnboardingModel::dashboardWindow() const { return m_model.dashboardWindow; }

void CoreOnboardingModel::openSettings(std::optional<DodiZavudiUI::SettingsSection> section)
{
    // The opener is a callable that may be unset; the request is then dropped.
    if (m_model.openSettings)
        m_model.openSettings(section);
}

QCoro::Task<DodiZavudiKit::LumoOrigin> CoreOnboardingModel::lumoOrigin()
{
    // The 30 seconds are given to the request alone, so the wait for the connection comes on top.
    // After this line the coroutine uses just its local connection.
    auto connection = co_await m_model.process().connection();
    co_return co_await DodiZavudiKit::CoreClient(connection).lumoOrigin(30s);
}

} // namespace DodiZavudiApp
