/*
 * Builds the general settings page section by section and wires each control to the place that
 * keeps its value. Language, appearance, bests window and workout extras go through tasks on the
 * store and come back through refresh(), which runs on the store's signals. The route map toggle
 * writes straight to the application defaults. Launch at login has its own path: setLogin()
 * changes the platform entry and refreshLogin() reads its state back.
 */
#include "DodiZavudiApp/Settings/GeneralSection.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/Components/ChoicePicker.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/LoginItem.h"
#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/Family/FamilyAppearanceSection.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLoginSection.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"
#include "BramwickUI/StartTask.h"
#include "Platform/Defaults.h"

namespace DodiZavudiApp {

using BramwickUI::FamilyColorScheme;
using DodiZavudiKit::BestsWindowChoice;
using DodiZavudiKit::SettingsStore;

namespace {

// A factory in the context takes precedence; without one the entry is made from the model's
// application name and the bundle id.
Platform::LaunchAtLogin launchEntry(const SettingsPageContext& context)
{
    return context.launchAtLogin ? context.launchAtLogin()
                                 : Platform::LaunchAtLogin::forApplication(
                                       context.model.appName(), DodiZavudiKit::AppIdentity::current().bundleId);
}

// The stored appearance as the picker shows it: anything but light and dark follows the system.
FamilyColorScheme shownScheme(const QString& appearance)
{
    const auto scheme = BramwickUI::familyColorSchemeFromRaw(appearance);
    return scheme.value_or(FamilyColorScheme::system);
}

// The raw value serves as the picker's id, and the chosen handler turns it back into the enum with
// fromRaw(), so the two conversions have to agree.
QList<DodiZavudiKit::SettingsChoice> bestsChoices(const SettingsStore& store)
{
    QList<DodiZavudiKit::SettingsChoice> choices;
    for (const BestsWindowChoice choice : DodiZavudiKit::allCases<BestsWindowChoice>())
        choices.append({DodiZavudiKit::rawValue(choice), store.text(DodiZavudiKit::textKey(choice))});
    return choices;
}

// A toggle or row with its note underneath, as one section without a header.
SettingsFormSection* noted(QWidget* control, const QString& note)
{
    auto* section = new SettingsFormSection;
    section->addRow(control);
    section->addRow(new NoteText(note));
    return section;
}

} // namespace

GeneralSection::GeneralSection(const SettingsPageContext& context, QWidget* parent)
    : SettingsPage(context.store, parent), m_defaults(context.appDefaults()), m_launch(launchEntry(context))
{
    SettingsStore& s = store();
    // The lambda holds the store by reference and is used only while the constructor runs; the
    // signal handlers below call store() instead.
    auto text = [&s](const char* key) { return s.text(QString::fromLatin1(key)); };

    // Launch at login.
    m_login = new BramwickUI::FamilyLoginSection(
        LoginItem::status(m_launch), std::nullopt, std::nullopt,
        {text("macos.settings.login.toggle"), text("macos.settings.login.needsApproval"),
         text("macos.settings.login.openItems")},
        [this](bool on) { return setLogin(on); }, [this] { refreshLogin(); });
    auto* login = new SettingsFormSection;
    login->addRow(m_login);
    addSection(login);
    // The section was created without an error or an unavailable text, so this call adds the
    // latter where the entry cannot be registered.
    refreshLogin();

    // Language and look.
    auto* display = SettingsFormSection::titled(text("macos.settings.display"));
    m_language = new ChoicePicker(s.localeChoices());
    connect(m_language, &ChoicePicker::chosen, this,
            [this](const QString& id) { BramwickUI::startTask(store().setLocale(id)); });
    display->addRow(text("health.settings.language"), m_language);
    const BramwickUI::FamilyColorSchemeStrings schemeStrings{
        text("macos.settings.appearance"), text("macos.settings.appearance.system"),
        text("health.settings.appearance.light"), text("health.settings.appearance.dark")};
    m_scheme = new BramwickUI::FamilyColorSchemePicker(shownScheme(s.appearance()), schemeStrings, s.isBusy());
    connect(m_scheme, &BramwickUI::FamilyColorSchemePicker::chosen, this, [this](FamilyColorScheme scheme) {
        BramwickUI::startTask(store().setAppearance(BramwickUI::rawValue(scheme)));
    });
    display->addRow(schemeStrings.title, m_scheme);
    addSection(display);

    // Back into the first-start setup.
    auto* setup =
        new BramwickUI::CapsuleButtonStyle(text("macos.settings.setup.button"), BramwickUI::CapsuleKind::secondary);
    // Both callbacks are copied into the lambda, because context is only a reference and a click
    // can come long after the constructor has returned. Either may be empty, and showSetup runs
    // before the window is opened.
    connect(setup, &BramwickUI::ClickableControl::clicked, this,
            [showSetup = context.showSetup, openWindow = context.hooks.openWindow] {
                if (showSetup)
                    showSetup();
                if (openWindow)
                    openWindow(QStringLiteral("onboarding"));
            });
    addSection(
        noted(new SettingsLabelledRow(text("macos.settings.setup.title"), setup), text("macos.settings.setup.note")));

    // Maps behind routes.
    auto* routeMap = new BramwickUI::FamilyToggleStyle(text("macos.settings.routeMap"),
                                                       DodiZavudiKit::RouteMapSetting::isOn(m_defaults));
    // This value lives in the defaults and not in the store, so refresh() does not touch the
    // toggle; it is read once, when the page is built. Switching it either way counts as an answer
    // to the consent question.
    connect(routeMap, &BramwickUI::FamilyToggleStyle::clicked, this, [this](bool on) {
        m_defaults.setBoolean(DodiZavudiKit::RouteMapSetting::key, on);
        DodiZavudiKit::OnlineConsent::markAnswered(m_defaults);
    });
    addSection(noted(routeMap, text("macos.settings.routeMap.note")));

    // The window of personal bests.
    m_bests = new ChoicePicker(bestsChoices(s));
    // An id that matches no enum case is ignored and the stored window stays as it is.
    connect(m_bests, &ChoicePicker::chosen, this, [this](const QString& id) {
        if (const auto choice = DodiZavudiKit::fromRaw<BestsWindowChoice>(id))
            BramwickUI::startTask(store().setBestsWindow(*choice));
    });
    addSection(noted(new SettingsLabelledRow(text("macos.settings.bestsWindow"), m_bests),
                     text("macos.settings.bestsWindow.note")));

    // Online extras of workouts; answering here also answers the workout views' question.
    m_extras = new BramwickUI::FamilyToggleStyle(text("macos.settings.workoutExtras"), s.workoutOnlineExtras());
    // Off is an answer as much as on, so the question is marked as answered in both cases, before
    // the store's task is started.
    connect(m_extras, &BramwickUI::FamilyToggleStyle::clicked, this, [this](bool on) {
        DodiZavudiKit::OnlineConsent::markAnswered(m_defaults);
        BramwickUI::startTask(store().setWorkoutOnlineExtras(on));
    });
    addSection(noted(m_extras, text("macos.settings.workoutExtras.note")));

    // The family's shared look.
    addSection(new BramwickUI::FamilyAppearanceSection(
        {text("macos.family.appearance.title"), text("macos.family.appearance.light"),
         text("macos.family.appearance.lightSystemOff"), text("macos.family.appearance.band"),
         text("macos.family.appearance.bandSlim"), text("macos.family.appearance.bandOff")},
        {QStringLiteral("Lumo"), text("macos.family.orbit.closed"), text("macos.family.orbit.running"),
                        text("macos.family.orbit.attention"), text("macos.family.orbit.family"),
                        text("macos.family.orbit.arrangement"), text("macos.family.orbit.circle"),
                        text("macos.family.orbit.attentionInside"), text("macos.family.orbit.centerHint")}));

    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::busyChanged})
        connect(&s, changed, this, &GeneralSection::refresh);
    // The bests picker was made without a selection, and this first call gives it the stored one.
    refresh();
}

// Copies the store's values into the controls, whatever the user last clicked. While the store is
// busy the appearance, bests and extras controls are disabled, which keeps a second change from
// being started there before the first is done.
void GeneralSection::refresh()
{
    const SettingsStore& s = store();
    const bool busy = s.isBusy();
    m_language->setSelectedId(s.localePreference());
    m_scheme->setSelection(shownScheme(s.appearance()));
    m_scheme->setEnabled(!busy);
    m_bests->setSelectedId(DodiZavudiKit::rawValue(s.bestsWindow()));
    m_bests->setEnabled(!busy);
    m_extras->setOn(s.workoutOnlineExtras());
    m_extras->setEnabled(!busy);
}

// Puts together the three things the login section shows: the entry's present state, the error of
// the last attempt and the note that registering is not possible. The state is read from the entry
// itself on each call, while the error rests on m_loginFailed and stays until setLogin() runs
// again.
void GeneralSection::refreshLogin()
{
    const SettingsStore& s = store();
    const std::optional<QString> error =
        m_loginFailed ? std::optional(s.text(QStringLiteral("macos.settings.login.error"))) : std::nullopt;
    const std::optional<QString> unavailable =
        LoginItem::canRegister(m_launch) ? std::nullopt
                                         : std::optional(s.text(QStringLiteral("macos.settings.login.unavailable")));
    m_login->setLoginState(LoginItem::status(m_launch), error, unavailable);
}

// Nothing is awaited here, so the attempt and the refresh run straight through. If on is true and
// the entry cannot be registered, LoginItem::set() returns false, m_loginFailed becomes true and
// the section shows the error together with the unavailable note. A later attempt that succeeds
// clears the error.
QCoro::Task<> GeneralSection::setLogin(bool on)
{
    m_loginFailed = !LoginItem::set(m_launch, on);
    refreshLogin();
    co_return;
}

} // namespace DodiZavudiApp
