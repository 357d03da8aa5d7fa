#pragma once

#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace DodiZavudiApp {

class CoreModel;
class UpdateController;

// Owns the one settings window of a run: made on the first show, hidden when closed, shown again at
// the page asked for.
class SettingsWindowController : public QObject {
    Q_OBJECT

public:
    // Puts the window's root view into the application's surroundings (the surface-choice root).
    using Wrap = std::function<QWidget*(QWidget*)>;

    SettingsWindowController(CoreModel& model, UpdateController* updates, std::function<void()> showSetup, Wrap wrap,
                             QObject* parent = nullptr);
    ~SettingsWindowController() override;

    void show(std::optional<DodiZavudiUI::SettingsSection> section = std::nullopt);
    // None before the first show.
    QWidget* window() const { return m_window; }

    // Opens another window of the application by its id ("onboarding"); set before the first show.
    std::function<void(const QString&)> openWindow;

private:
    QWidget* make();

    CoreModel& m_model;
    UpdateController* m_updates;
    std::function<void()> m_showSetup;
    Wrap m_wrap;
    QPointer<QWidget> m_window;
};

} // namespace DodiZavudiApp
