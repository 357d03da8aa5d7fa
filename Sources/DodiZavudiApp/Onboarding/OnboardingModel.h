#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

#include <QPointer>
#include <QWidget>

namespace DodiZavudiApp {

class CoreModel;

// What the onboarding window reads and writes on the application's root object: the stores once
// they exist, the flow of the open window (held weakly), the dashboard's window, the settings opener
// and the core's answer on data from the assistant app.
class OnboardingModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual DodiZavudiKit::SettingsStore* settings() const = 0;
    virtual DodiZavudiKit::DashboardStore* dashboard() const = 0;
    virtual void setOnboarding(DodiZavudiKit::OnboardingFlow* flow) = 0;
    virtual QWidget* dashboardWindow() const = 0;
    virtual void openSettings(std::optional<DodiZavudiUI::SettingsSection> section) = 0;
    // The core's "onboarding.lumoOrigin", within 30 seconds.
    virtual QCoro::Task<DodiZavudiKit::LumoOrigin> lumoOrigin() = 0;

Q_SIGNALS:
    // The stores were made (or replaced).
    void storesChanged();
};

// The onboarding's view of the core model.
class CoreOnboardingModel final : public OnboardingModel {
    Q_OBJECT

public:
    explicit CoreOnboardingModel(CoreModel& model, QObject* parent = nullptr);

    DodiZavudiKit::SettingsStore* settings() const override;
    DodiZavudiKit::DashboardStore* dashboard() const override;
    void setOnboarding(DodiZavudiKit::OnboardingFlow* flow) override;
    QWidget* dashboardWindow() const override;
    void openSettings(std::optional<DodiZavudiUI::SettingsSection> section) override;
    QCoro::Task<DodiZavudiKit::LumoOrigin> lumoOrigin() override;

private:
    CoreModel& m_model;
};

// Whether the software updater waits for the terms, and starting it once they are accepted. The
// settings window's update controller answers this.
class OnboardingUpdates {
public:
    virtual ~OnboardingUpdates() = default;
    virtual std::optional<QString> pendingDataFolder() const = 0;
    virtual void start(const QString& dataFolder, bool termsAccepted) = 0;
};

} // namespace DodiZavudiApp
