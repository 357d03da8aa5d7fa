#pragma once

#include "DodiZavudiApp/Window/HealthDayBand.h"
#include "DodiZavudiApp/Window/HealthOrbitController.h"
#include "DodiZavudiApp/Window/WidgetBoardViews.h"

#include "BramwickUI/Family/FamilyDayBandOverlay.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"

#include "DodiZavudiKit/Dashboard/FocusSidebarPlan.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardSurfaceHooks.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QSplitter;

namespace BramwickUI {
class FamilyDayBandOverlay;
class FamilyToolbarIconStyle;
class LivingLightRoot;
} // namespace BramwickUI

namespace DodiZavudiUI {
class DashboardContent;
} // namespace DodiZavudiUI

namespace Platform {
class Clock;
class Defaults;
class Workspace;
} // namespace Platform

namespace DodiZavudiApp {

class CoreModel;
class HealthSidebar;

// The main window's content once the core runs: the page sidebar beside the dashboard page in a split
// view, the day band over the top edge and the living light behind. It keeps the chosen page, shows
// a page the store asks for, hides the sidebar while the chart focus view is open, opens onboarding
// when the dashboard asks for the welcome and reloads the settings after every sync.
class DashboardWindow : public QWidget {
    Q_OBJECT

public:
    static inline const QString pageKey = QStringLiteral("health.page");
    static constexpr int sidebarMin = 180;
    static constexpr int sidebarIdeal = 220;
    static constexpr int sidebarMax = 320;
    static constexpr int detailMin = 720;

    // What the window reaches outside itself; the defaults are the running application's.
    struct Services {
        Platform::Defaults* defaults = nullptr;
        Platform::Workspace* workspace = nullptr;
        Platform::Clock* clock = nullptr;
        // Opens a window scene by id ("onboarding").
        std::function<void(const QString&)> openWindow;
        WidgetBoardViews boardViews = WidgetBoardViews::standard();
        std::shared_ptr<const SiblingStatusClient> statusClient;
        std::shared_ptr<const SiblingDayClient> dayClient;
    };

    DashboardWindow(CoreModel& model, DodiZavudiKit::DashboardStore& store, Services services,
                    QWidget* parent = nullptr);
    ~DashboardWindow() override;

    // The current page: the stored one ("trainingStatus" is the workout page), overview for others.
    DodiZavudiKit::DashboardPageID page() const;
    const QString& pageRaw() const { return m_pageRaw; }
    // The sidebar list's selection binding.
    void select(std::optional<DodiZavudiKit::DashboardPageID> page);
    void rowTapped(DodiZavudiKit::DashboardPageID page);
    void toggleSidebar();
    bool sidebarVisible() const { return m_sidebarVisible; }
    const DodiZavudiKit::FocusSidebarPlan& focusSidebar() const { return m_focusSidebar; }

    // The hooks the page gets for the page of this window that shows now.
    static DodiZavudiUI::SurfaceHooksRef surfaceHooks(DodiZavudiKit::DashboardStore& dashboard,
                                                      DodiZavudiKit::WidgetBoardStore* board,
                                                      std::function<DodiZavudiKit::DashboardPageID()> shownPage,
                                                      bool lit, DodiZavudiUI::ShowSettings showSettings,
                                                      const WidgetBoardViews& views);
    // Whether the dashboard's welcome state opens the onboarding window: always when the welcome is due,
    // once a run for terms not yet accepted, never during the background hold or before the state is known.
    static bool opensOnboarding(DodiZavudiKit::WelcomeState welcome, bool termsAccepted, bool backgroundHold,
                                bool shownThisRun);
    static BramwickUI::FamilyOrbitStrings orbitStrings(const DodiZavudiKit::DashboardStore& store);

    DodiZavudiUI::DashboardContent* content() const { return m_content; }

Q_SIGNALS:
    void pageChanged(DodiZavudiKit::DashboardPageID page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setPageRaw(const QString& raw);
    // The current page's hooks into the page's environment.
    void applyHooks();
    std::optional<QString> pageTitle() const;
    void buildContent();
    void applyRequestedPage();
    void applyWelcome();
    void focusChanged();
    void textsChanged();
    void setSidebarVisible(bool visible);
    void makeOrbit();
    void makeBand();
    void showSettings(std::optional<DodiZavudiUI::SettingsSection> section);
    void activate();

    CoreModel& m_model;
    DodiZavudiKit::DashboardStore& m_store;
    Services m_services;
    QString m_pageRaw;
    QString m_locale;
    bool m_sidebarVisible = true;
    bool m_shown = false;
    bool m_focusWasOpen = false;
    DodiZavudiKit::FocusSidebarPlan m_focusSidebar;
    std::unique_ptr<HealthOrbitController> m_orbit;
    QSplitter* m_split;
    HealthSidebar* m_sidebar;
    BramwickUI::FamilyToolbarIconStyle* m_sidebarToggle;
    BramwickUI::FamilyToolbarIconStyle* m_detailToggle;
    QWidget* m_detailHeader;
    QWidget* m_hooksRoot;
    QPointer<DodiZavudiUI::DashboardContent> m_content;
    QWidget* m_bandHost;
    BramwickUI::LivingLightRoot* m_light;
    QPointer<BramwickUI::FamilyDayBandOverlay> m_bandOverlay;
};

} // namespace DodiZavudiApp
