/*
 * Builds the dashboard window, a sidebar and a page column in a splitter, and keeps page, texts,
 * sidebar and day band in step with the stores. The page is kept as the raw string m_pageRaw, and
 * page() resolves it against the sections now visible. Choices from the sidebar, the content, the
 * band and store requests all end in setPageRaw(), which saves the page, refreshes the surface
 * hooks and then switches the content. The orbit and the band are made on the first show, after
 * the constructor has built the content.
 */
#include "DodiZavudiApp/Window/DashboardWindow.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Window/HealthSidebar.h"
#include "DodiZavudiApp/Window/HealthSurfaces.h"
#include "DodiZavudiApp/Window/SidebarMinimum.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/DayBandStrings.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyDayBand.h"
#include "BramwickUI/Family/FamilyDayBandOverlay.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPageColumn.h"
#include "BramwickUI/Family/FamilyWindowFront.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUI/FirstControl.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/Link/HealthSyncStatus.h"
#include "DodiZavudiKit/Training/SidebarTrainingReset.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentPrompt.h"
#include "Platform/Defaults.h"
#include "Platform/Workspace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using DodiZavudiUI::DashboardSurfaceHooks;
using DodiZavudiUI::SurfaceHooksRef;

namespace {

// The list is built on first use and then shared; its order is the one handed to the sidebar.
const QList<DashboardPageID>& allPages()
{
    static const QList<DashboardPageID> pages{DashboardPageID::overview, DashboardPageID::sleep,
                                              DashboardPageID::body,     DashboardPageID::activity,
                                              DashboardPageID::vitals,   DashboardPageID::workout};
    return pages;
}

QWidget* toggleRow(QWidget* toggle, Qt::Alignment alignment)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 0);
    layout->addWidget(toggle, 0, alignment);
    return row;
}

// Where the hooks of a page go: the environment of the page's subtree.
class HealthSurfaceHooksRoot : public QWidget {
public:
    HealthSurfaceHooksRoot()
    {
        // The layout is empty at first; buildContent() adds the page content to it, so the content
        // sits below the environment set here.
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    void setHooks(SurfaceHooksRef hooks)
    {
        // Setting the value again replaces the earlier hooks for the whole subtree.
        BramwickUI::Environment::install(this).set(DodiZavudiUI::DashboardKeys::dashboardSurfaceHooks,
                                                   std::move(hooks));
    }
};

// The pointers are passed by value, so the coroutine keeps its own copies. Either object may be
// deleted before the answer is given or while it is being saved, and a null pointer then reports
// false.
QCoro::Task<bool> answerConsent(QPointer<DashboardStore> dashboard, QPointer<CoreModel> core, bool load)
{
    if (!dashboard)
        co_return false;
    co_return co_await dashboard->answerOnlineConsent(load, [core]() -> QCoro::Task<bool> {
        // The settings store is looked up only when the callback runs, so one created after the
        // prompt is still found.
        SettingsStore* settings = core ? core->settings() : nullptr;
        if (!settings)
            co_return false;
        co_return co_await settings->saveWorkoutOnlineExtrasOff();
    });
}

// The one-time question about online content in the window's texts; the answer goes to the dashboard
// store, a skip first switching the online extras off through the settings store (none yet: not saved).
DodiZavudiUI::OnlineConsentPromptRef consentPrompt(DashboardStore& store, CoreModel& model)
{
    auto prompt = std::make_shared<DodiZavudiUI::OnlineConsentPrompt>();
    prompt->title = store.text(QStringLiteral("macos.onlineConsent.title"));
    prompt->body = store.text(QStringLiteral("macos.onlineConsent.body"));
    prompt->note = store.text(QStringLiteral("macos.onlineConsent.note"));
    prompt->load = store.text(QStringLiteral("macos.onlineConsent.load"));
    prompt->skip = store.text(QStringLiteral("macos.onlineConsent.skip"));
    // This lambda is no coroutine itself: it hands copies to answerConsent(), so a running answer
    // does not depend on the prompt staying alive.
    prompt->answer = [dashboard = QPointer(&store), core = QPointer(&model)](bool load) -> QCoro::Task<bool> {
        return answerConsent(dashboard, core, load);
    };
    return prompt;
}

} // namespace

DashboardWindow::DashboardWindow(CoreModel& model, DashboardStore& store, Services services, QWidget* parent)
    : QWidget(parent), m_model(model), m_store(store), m_services(std::move(services))
{
    // Each service left empty gets its system version here, so the code below may use these
    // without a test. openWindow and the board views stay optional and are tested where they are
    // used.
    if (!m_services.defaults)
        m_services.defaults = &Platform::Defaults::standard();
    if (!m_services.workspace)
        m_services.workspace = &Platform::Workspace::system();
    if (!m_services.clock)
        m_services.clock = &Platform::Clock::system();
    if (!m_services.statusClient)
        m_services.statusClient = SiblingStatusClient::live();
    if (!m_services.dayClient)
        m_services.dayClient = SiblingDayClient::live();
    // The string is kept as stored, even if its page cannot be shown at present. page() resolves
    // it on each call, so the stored choice counts again once its page is visible.
    m_pageRaw = m_services.defaults->string(pageKey).value_or(QStringLiteral("overview"));
    m_locale = m_store.messages().locale();
    setMinimumSize(900, 520);

    const QString toggleLabel = m_store.text(QStringLiteral("macos.family.sidebarToggle"));
    // There are two toggles because the first disappears with the sidebar; the second sits in the
    // detail header and shows only while the sidebar is hidden.
    m_sidebarToggle = new BramwickUI::FamilyToolbarIconStyle(QStringLiteral("sidebar.left"), toggleLabel);
    m_detailToggle = new BramwickUI::FamilyToolbarIconStyle(QStringLiteral("sidebar.left"), toggleLabel);
    for (auto* toggle : {m_sidebarToggle, m_detailToggle})
        connect(toggle, &BramwickUI::ClickableControl::clicked, this, &DashboardWindow::toggleSidebar);
    // Qt takes META as the Windows or Super key, except on macOS, where META is Control and CTRL
    // is Command.
    auto* shortcut = new QShortcut(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &DashboardWindow::toggleSidebar);

    m_sidebar = new HealthSidebar(HealthFamilyTexts(m_store), allPages(), nullptr);
    m_sidebar->setSelection(page());
    connect(m_sidebar, &HealthSidebar::selected, this, [this](DashboardPageID chosen) { select(chosen); });
    // A tap is handled apart from a selection, so that a tap on the row already chosen can still
    // reset the training page.
    connect(m_sidebar, &HealthSidebar::rowTapped, this, &DashboardWindow::rowTapped);
    auto* sidebarPane = new QWidget;
    auto* sidebarLayout = new QVBoxLayout(sidebarPane);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    sidebarLayout->addWidget(toggleRow(m_sidebarToggle, Qt::AlignRight));
    sidebarLayout->addWidget(m_sidebar, 1);
    sidebarPane->setMinimumWidth(sidebarMin);
    sidebarPane->setMaximumWidth(sidebarMax);

    auto* detailPane = new QWidget;
    auto* detailLayout = new QVBoxLayout(detailPane);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    m_detailHeader = toggleRow(m_detailToggle, Qt::AlignLeft);
    m_detailHeader->hide();
    detailLayout->addWidget(m_detailHeader);
    m_hooksRoot = new HealthSurfaceHooksRoot;
    detailLayout->addWidget(m_hooksRoot, 1);
    detailPane->setMinimumWidth(detailMin);

    m_split = new QSplitter(Qt::Horizontal);
    // Dragging the handle cannot shrink a pane to nothing; the sidebar is hidden only through
    // setSidebarVisible().
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);
    m_split->addWidget(sidebarPane);
    m_split->addWidget(detailPane);
    // The detail pane takes the extra width when the window grows, while the sidebar keeps its
    // own.
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({sidebarIdeal, 1000});
    // The saved state is applied after the ideal sizes and overrides them; on a first run it is
    // empty and the ideal sizes stay.
    const QByteArray splitState = m_services.defaults->data(QStringLiteral("health.split")).value_or(QByteArray());
    if (!splitState.isEmpty())
        m_split->restoreState(splitState);
    // This signal comes from moving the handle, so hiding the sidebar does not overwrite the saved
    // widths.
    connect(m_split, &QSplitter::splitterMoved, this,
            [this] { m_services.defaults->setData(QStringLiteral("health.split"), m_split->saveState()); });

    // This host stays in place inside the light while its child changes: first the split itself,
    // later the overlay that makeBand() puts around it.
    m_bandHost = new QWidget;
    auto* bandLayout = new QVBoxLayout(m_bandHost);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(m_split);
    m_light = BramwickUI::familyLivingLight(m_bandHost, BramwickTokens::FamilyApp::dodiZavudi);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_light);
    BramwickUI::Environment& environment = BramwickUI::Environment::install(this);
    environment.set(DodiZavudiUI::userDefaults, m_services.defaults);
    environment.set(DodiZavudiUI::onlineConsentPrompt, consentPrompt(m_store, m_model));
    // A prompt holds finished texts, so a new message table needs a new prompt in the environment.
    connect(&m_store, &DashboardStore::messagesTableChanged, this, [this] {
        BramwickUI::Environment::install(this).set(DodiZavudiUI::onlineConsentPrompt, consentPrompt(m_store, m_model));
    });
    connect(&BramwickUI::Environment::install(m_hooksRoot), &BramwickUI::Environment::valueChanged, this,
            [this](const QByteArray& name) {
                // Only the backgrounds follow the light, painted from the hooks.
                if (name == BramwickUI::EnvironmentKeys::familyLightActive.name)
                    applyHooks();
            });

    connect(&m_store.focus(), &ChartFocusStore::openChanged, this, &DashboardWindow::focusChanged);
    connect(&m_store, &DashboardStore::requestedPageChanged, this, &DashboardWindow::applyRequestedPage);
    connect(&m_store, &DashboardStore::messagesTableChanged, this, &DashboardWindow::textsChanged);
    // When a sync has ended, the settings snapshot is loaded again, because the orbit's own line
    // reads the last sync from it.
    connect(&m_store, &DashboardStore::syncingChanged, this, [this] {
        if (!m_store.syncing() && m_model.settings())
            BramwickUI::startTask(m_model.settings()->reloadSnapshot());
    });
    // The present state is the starting value, so that focusChanged() reacts only to a real
    // change.
    m_focusWasOpen = m_store.focus().open().has_value();
    // The content comes first, because a requested page goes through setPageRaw(), which uses
    // m_content.
    buildContent();
    applyRequestedPage();
    applyWelcome();
    // Only now: a welcome the content has decided while it was built, with the answer in already, is
    // applied once, above.
    connect(&m_store, &DashboardStore::welcomeChanged, this, &DashboardWindow::applyWelcome);
}

// The views go first: the content reads the child views' seam and the sidebar's signet the orbit.
DashboardWindow::~DashboardWindow() { delete m_light; }

DashboardPageID DashboardWindow::page() const
{
    // Before the store has a view, the list of sections is empty and the page is resolved from
    // that.
    const QList<DashboardSectionView> sections =
        m_store.view() ? m_store.view()->sections : QList<DashboardSectionView>();
    return DashboardPages::resolvedPage(DashboardPages::fromStored(m_pageRaw), DashboardPages::visiblePages(sections));
}

void DashboardWindow::select(std::optional<DashboardPageID> chosen)
{
    if (!chosen)
        return;
    // The old page is still needed for this decision, so it has to come before setPageRaw().
    if (SidebarTrainingReset::onSelection(*chosen, page()))
        BramwickUI::startTask(m_store.training().returnToStart());
    m_store.clearKPIFocus();
    setPageRaw(rawValue(*chosen));
}

void DashboardWindow::rowTapped(DashboardPageID tapped)
{
    if (SidebarTrainingReset::onTap(tapped))
        BramwickUI::startTask(m_store.training().returnToStart());
}

void DashboardWindow::setPageRaw(const QString& raw)
{
    // Resolved pages are compared, not raw strings: two different strings can lead to the same
    // visible page, and then the content is not switched.
    const DashboardPageID before = page();
    m_pageRaw = raw;
    // The choice is saved even if the visible page stays the same.
    m_services.defaults->setString(pageKey, raw);
    m_sidebar->setSelection(page());
    if (page() != before) {
        // The focus is noted before the switch, which may delete the focused widget; the guarded
        // pointer then turns null. Focus outside the content, for instance in the sidebar, is left
        // alone.
        QPointer<QWidget> focused = QApplication::focusWidget();
        const bool focusWasInContent = m_content->isAncestorOf(focused);
        // The hooks first: the page builds its board from them.
        applyHooks();
        m_content->setPage(page(), pageTitle());
        // A header control both pages offer keeps the focus; one of the old page's alone went with it,
        // and the focus moves to the new page's first control.
        if (focusWasInContent)
            QTimer::singleShot(0, m_content.data(), [content = m_content.data(), focused] {
                // This runs from the event loop, after the switch has finished. The focus counts
                // as lost if its widget was deleted, no longer has it or is hidden. With the
                // content as context object, the call is dropped if the content is deleted first.
                if (!focused || !focused->hasFocus() || !focused->isVisible())
                    BramwickUI::focusFirstControl(content);
            });
    }
    // This is sent on each call, also when the resolved page has not changed.
    Q_EMIT pageChanged(page());
}

void DashboardWindow::showSettings(std::optional<DodiZavudiUI::SettingsSection> section)
{
    // openSettings may be unset, and the request then has no effect.
    if (m_model.openSettings)
        m_model.openSettings(section);
}

void DashboardWindow::activate() { BramwickUI::FamilyWindowFront::show(window()); }

// Builds one set of hooks from the arguments alone. The board is held by a guarded pointer and may
// go first, but the dashboard store is captured by reference and must outlive the hooks.
SurfaceHooksRef DashboardWindow::surfaceHooks(DashboardStore& dashboard, WidgetBoardStore* board,
                                              std::function<DashboardPageID()> shownPage, bool lit,
                                              DodiZavudiUI::ShowSettings showSettings, const WidgetBoardViews& views)
{
    auto hooks = std::make_shared<DashboardSurfaceHooks>(HealthSurfaces::hooks());
    hooks->familyPage = true;
    // Without a board and its view maker, the hooks for customising, header controls and the KPI
    // band stay as HealthSurfaces::hooks() gave them.
    if (board && views.board) {
        QPointer<WidgetBoardStore> held(board);
        hooks->widgetBoard = [held, &dashboard, shownPage, showSettings,
                              make = views.board](std::optional<DashboardPageID> shown) -> QWidget* {
            // A page named by the caller wins; otherwise shownPage() is asked at the time of the
            // call, not when the hooks were made.
            return held ? make(*held, dashboard, shown.value_or(shownPage()), showSettings) : nullptr;
        };
        hooks->customize = [held] {
            if (held)
                held->setEditing(true);
        };
        if (views.headerControls) {
            // The controls outlive a page switch while they offer the same: the customise controls
            // act on whichever page shows.
            const bool customizes = shownPage() != DashboardPageID::workout && views.customizeControls;
            // From sleep to body the key stays "customize", so the controls can remain; on the
            // workout page it is empty. The key is fixed when the hooks are made, so a page change
            // needs new hooks.
            hooks->headerControlsKey = customizes ? QStringLiteral("customize") : QString();
            hooks->headerControls = [held, customizes, shownPage,
                                     views](DashboardStore& store, const DashboardView& view,
                                            std::function<void()> openCompare) -> QWidget* {
                WidgetBoardViews::Customize customize;
                // An empty customize function tells the header view that this page offers no
                // customising.
                if (customizes && held) {
                    customize = [held, &store, shownPage, make = views.customizeControls]() -> QWidget* {
                        return held ? make(*held, store, shownPage) : nullptr;
                    };
                }
                return views.headerControls(store, view, std::move(openCompare), std::move(customize));
            };
        }
        if (views.kpiBand) {
            hooks->kpiStrip = [&dashboard, make = views.kpiBand](const QList<DashboardKPI>& kpis,
                                                                 QWidget* shown) -> QWidget* {
                return make(dashboard, kpis, shown);
            };
        }
    }
    hooks->pageColumn = [](QWidget* header, QWidget* content) -> QWidget* {
        return new BramwickUI::FamilyPageColumn(0, header, content);
    };
    // Without the light, the special page background is taken out of the hooks.
    if (!lit)
        hooks->pageBackground = std::nullopt;
    // Under the light the header would sit on the thin material, which the desktop cannot blur: the
    // page's own header background stays.
    return hooks;
}

// Makes the hooks anew and puts them in the page's environment. It runs before the content is
// built, on each change of the resolved page and when the light turns on or off.
void DashboardWindow::applyHooks()
{
    const bool lit = BramwickUI::familyLightActive(m_hooksRoot);
    // The constructor creates m_hooksRoot as a HealthSurfaceHooksRoot and nothing here replaces
    // it, which is what this cast relies on.
    static_cast<HealthSurfaceHooksRoot*>(m_hooksRoot)
        ->setHooks(surfaceHooks(
            m_store, m_model.widgetBoard(), [this] { return page(); }, lit,
            [this](std::optional<DodiZavudiUI::SettingsSection> section) { showSettings(section); },
            m_services.boardViews));
}

std::optional<QString> DashboardWindow::pageTitle() const
{
    // The overview has no title of its own, so the content gets none.
    if (page() == DashboardPageID::overview)
        return std::nullopt;
    return HealthFamilyTexts(m_store).pageName(page());
}

void DashboardWindow::buildContent()
{
    // The content reads its hooks from the environment, so they must be there before it is
    // created.
    applyHooks();
    DodiZavudiUI::DashboardContentOptions options;
    options.showSettings = [this](std::optional<DodiZavudiUI::SettingsSection> section) { showSettings(section); };
    options.page = page();
    options.pageTitle = pageTitle();
    // A page chosen inside the content goes straight to setPageRaw(), without the training reset
    // and the clearing of the KPI focus that select() does for the sidebar.
    options.onSelectPage = [this](DashboardPageID chosen) { setPageRaw(rawValue(chosen)); };
    options.showOnboarding = [this] {
        if (m_services.openWindow)
            m_services.openWindow(QStringLiteral("onboarding"));
    };
    m_content = new DodiZavudiUI::DashboardContent(m_store, std::move(options));
    // The layout makes the content a child of the hooks root, through which it finds the
    // environment.
    m_hooksRoot->layout()->addWidget(m_content);
}

void DashboardWindow::applyRequestedPage()
{
    const std::optional<DashboardPageID> requested = m_store.requestedPage();
    if (!requested)
        return;
    m_store.clearKPIFocus();
    setPageRaw(rawValue(*requested));
    // The request is cleared after use, so a later call does not send the user back to the same
    // page.
    m_store.consumeRequestedPage();
}

// Decides from its arguments alone. A background hold or an undecided welcome gives false. A shown
// welcome gives true, even with the terms accepted. In any other state, missing terms give true,
// but only until onboarding has been shown in this run.
bool DashboardWindow::opensOnboarding(WelcomeState welcome, bool termsAccepted, bool backgroundHold, bool shownThisRun)
{
    if (backgroundHold || welcome == WelcomeState::unknown)
        return false;
    return welcome == WelcomeState::shown || (!termsAccepted && !shownThisRun);
}

void DashboardWindow::applyWelcome()
{
    const bool accepted = TermsAcceptance(*m_services.defaults).hasAcceptedCurrent();
    if (!opensOnboarding(m_store.welcome(), accepted, m_model.backgroundHold().active, m_model.onboardingShownThisRun))
        return;
    // The flag is set before the window opens, so a welcome change that arrives meanwhile no
    // longer opens it for the missing terms alone.
    m_model.onboardingShownThisRun = true;
    if (m_services.openWindow)
        m_services.openWindow(QStringLiteral("onboarding"));
}

void DashboardWindow::focusChanged()
{
    const bool open = m_store.focus().open().has_value();
    // The signal may come while the focus stays open, for instance with another chart; only
    // opening and closing concern the sidebar.
    if (open == m_focusWasOpen)
        return;
    m_focusWasOpen = open;
    // m_focusSidebar gets the present visibility and answers with the wanted one, so the rule for
    // hiding and bringing back lives there.
    const bool wanted = m_focusSidebar.focusChanged(open, m_sidebarVisible);
    if (wanted != m_sidebarVisible)
        setSidebarVisible(wanted);
}

void DashboardWindow::toggleSidebar()
{
    // Only the user's own toggles are reported. focusChanged() calls setSidebarVisible() directly,
    // so the two kinds of change can be told apart.
    m_focusSidebar.userToggled();
    setSidebarVisible(!m_sidebarVisible);
}

void DashboardWindow::setSidebarVisible(bool visible)
{
    m_sidebarVisible = visible;
    // Widget 0 is the sidebar pane, since it was added to the splitter first. The detail header
    // takes the opposite state, so one toggle is always within reach.
    m_split->widget(0)->setVisible(visible);
    m_detailHeader->setVisible(!visible);
}

void DashboardWindow::textsChanged()
{
    const QString label = m_store.text(QStringLiteral("macos.family.sidebarToggle"));
    for (auto* toggle : {m_sidebarToggle, m_detailToggle}) {
        toggle->setToolTip(label);
        toggle->setAccessibleName(label);
    }
    m_sidebar->retranslate();
    // The page stays the same; the call passes its title in the new texts.
    m_content->setPage(page(), pageTitle());
    // A new table in the same locale ends here. The orbit and the band are renewed only when the
    // language itself changes.
    if (m_store.messages().locale() == m_locale)
        return;
    m_locale = m_store.messages().locale();
    if (m_orbit)
        m_orbit->update(orbitStrings(m_store), m_locale);
    // Before the first show there is no band to replace; showEvent() makes it with the texts of
    // that time.
    if (m_shown)
        makeBand();
}

// The strings are matched by position, so their order here must follow the fields of
// FamilyOrbitStrings.
BramwickUI::FamilyOrbitStrings DashboardWindow::orbitStrings(const DashboardStore& store)
{
    const auto text = [&store](const char* key) { return store.text(QString::fromLatin1(key)); };
    return {QStringLiteral("Lumo"), text("macos.family.orbit.closed"), text("macos.family.orbit.running"),
                           text("macos.family.orbit.attention"), text("macos.family.orbit.family"),
                           text("macos.family.orbit.arrangement"), text("macos.family.orbit.circle"),
                           text("macos.family.orbit.attentionInside"), text("macos.family.orbit.centerHint")};
}

void DashboardWindow::makeOrbit()
{
    // One controller serves the window's whole life; a later language change goes through its
    // update().
    if (m_orbit)
        return;
    const QString locale = m_model.messages() ? m_model.messages()->locale() : QStringLiteral("de");
    m_orbit = std::make_unique<HealthOrbitController>(
        orbitStrings(m_store), locale, *m_services.workspace, [this] { activate(); }, m_services.statusClient);
    // The line is worked out each time it is asked for, so it follows the newest snapshot, clock
    // and language. Without settings or a snapshot, the status stays empty and lastSync() receives
    // that.
    m_orbit->setOwnLine([this]() -> std::optional<QString> {
        std::optional<LiveStatus> status;
        if (SettingsStore* settings = m_model.settings(); settings && settings->snapshot())
            status = settings->snapshot()->sources;
        const QString textLocale = m_model.messages() ? m_model.messages()->locale() : QStringLiteral("de");
        return HealthSyncStatus::line(
            HealthSyncStatus::lastSync(status), m_services.clock->currentDateTime(), QTimeZone::systemTimeZone(),
            QLocale(textLocale),
            [this](const QString& key, const QHash<QString, QString>& values) { return m_store.text(key, values); });
    });
    m_sidebar->setOrbit(m_orbit.get());
    m_sidebar->setSelection(page());
}

// Makes a new band and overlay around the existing split. It runs on the first show and again
// after a language change, because the band takes its strings when it is created.
void DashboardWindow::makeBand()
{
    const HealthFamilyTexts texts(m_store);
    BramwickUI::DayBandStrings strings{texts(QStringLiteral("macos.family.band.today")),
                                             texts(QStringLiteral("macos.family.band.yesterday")),
                                                   texts(QStringLiteral("macos.family.band.showYesterday")),
                                                         texts(QStringLiteral("macos.family.band.showToday")),
                                                               BramwickUI::DayBandStrings::defaultAppNames()};
    auto* band = new BramwickUI::FamilyDayBand(
        HealthDayBand::source(HealthDayBand::coreSleep(m_model.process()), texts, m_services.dayClient), strings);
    connect(band, &BramwickUI::FamilyDayBand::opened, this, [this](const BramwickUI::DayBandEntry& entry) {
        // A page opened from the band takes the same way through setPageRaw() as other choices.
        HealthDayBand::open(
            entry, [this](DashboardPageID chosen) { setPageRaw(rawValue(chosen)); }, [this] { activate(); },
            *m_services.workspace);
    });
    // The split moves into the new overlay; the old one goes with its band.
    m_split->setParent(nullptr);
    // The split must have left the old overlay by now, otherwise deleting the overlay would delete
    // the sidebar and the content with it.
    if (m_bandOverlay)
        delete m_bandOverlay;
    m_bandOverlay = new BramwickUI::FamilyDayBandOverlay(m_split, band, false);
    m_bandHost->layout()->addWidget(m_bandOverlay);
}

void DashboardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows, for instance after hiding the window, do not repeat the setup below.
    if (m_shown)
        return;
    m_shown = true;
    // The limits are applied to window(), the top-level window, which is settled only once this
    // widget is being shown.
    SidebarMinimum::enforce(window(), sidebarMin, sidebarIdeal, sidebarMax, 0, *m_services.clock);
    if (SettingsStore* settings = m_model.settings())
        BramwickUI::startTask(settings->reloadSnapshot());
    makeOrbit();
    makeBand();
}

} // namespace DodiZavudiApp
