/*
 * Builds the About page of the settings from the application bundle, the updater, the text store
 * and the hooks of the page context. The constructor lays out two bars and a scroll area that
 * stay, and rebuild() fills the scroll area with a new page. It runs once at the start and again
 * whenever the updater reports a change. Each run reads the state afresh, gathers texts and
 * licences through the static helpers, and replaces the old page as a whole. The page acts on the
 * updater through callbacks that tolerate its absence.
 */
#include "DodiZavudiApp/Settings/AboutSection.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/Components/NoticeBar.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SharedStoreBar.h"
#include "DodiZavudiApp/UpdateController.h"
#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "DodiZavudiKit/App/Updates/UpdateSupport.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include "BramwickLinkCore/Protocol/LumoUpdateMarker.h"
#include "BramwickUI/Shell/PlainScrollArea.h"
#include "Platform/BundleInfo.h"

#include <QFile>
#include <QScrollArea>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;

// The list is kept by hand, each line naming a component and its licence, so a change of the
// bundled libraries has to be entered here as well.
QStringList AboutSection::thirdPartyLines()
{
    return {QStringLiteral("Qt (LGPL-3.0)"),
        QStringLiteral("QCoro (MIT)"),
            QStringLiteral("OpenSSL (Apache-2.0)"),
                QStringLiteral("ICU (Unicode-3.0)"),
                    QStringLiteral("libzip (BSD-3-Clause)"),
                        QStringLiteral("libsecret (LGPL-2.1)"),
                            QStringLiteral("JavaScriptCore (LGPL-2.1)"),
                                QStringLiteral("simdjson (Apache-2.0)"),
                                               QStringLiteral("libsystemd (LGPL-2.1)"),
                                                              QStringLiteral("Inter (OFL-1.1)"),
                                                                             QStringLiteral("Node.js (MIT)")};
}

// Gives no text for an empty folder, a file that does not open or one that is not valid UTF-8;
// rebuild() then shows a replacement text. A readable but empty file counts as found and gives an
// empty text.
std::optional<QString> AboutSection::licensesText(const QString& resourcesPath)
{
    QFile file(resourcesPath + QStringLiteral("/Lizenzen.txt"));
    // The empty folder is tested before opening, because the path would otherwise point to a file
    // in the root of the file system.
    if (resourcesPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The decoder is used because it reports invalid bytes, where a plain conversion would quietly
    // put replacement characters into the licence text.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// The values are matched to the fields of the result by position alone. Most are plain strings, so
// two swapped lines would still compile and show up only as wrong labels. The two flags each
// choose between a pair of texts: who handles updates, and why the updater is not running.
BramwickUI::FamilyAboutStrings AboutSection::strings(const SettingsStore& store, bool lumoHandlesUpdates,
                                                     bool waitsForTerms)
{
    auto text = [&store](const char* key) { return store.text(QString::fromLatin1(key)); };
    // "%@" markers: the About page puts the version, the build and the name in literally, in order.
    const QString marker = QStringLiteral("%@");
    // Both placeholders are filled with the same marker, and the page later replaces the first
    // with the version and the second with the build. A translation therefore has to name the
    // version before the build.
    return {
        store.text(QStringLiteral("macos.settings.about.versionBuild"),
            {{QStringLiteral("version"), marker}, {QStringLiteral("build"), marker}}),
            text("macos.settings.about.updates"), text("health.settings.autoUpdate"),
            text("macos.settings.about.checkNow"),
            lumoHandlesUpdates ? text("macos.settings.about.updatesByLumo") : text("macos.settings.about.updatesNote"),
            waitsForTerms ? text("macos.onboarding.terms.updates") : text("macos.settings.about.updatesDev"),
            QStringLiteral("Bramwick"),
                           store.text(QStringLiteral("macos.settings.about.byline"), {{QStringLiteral("app"), marker}}),
                                      text("macos.settings.about.data"), text("macos.settings.about.thirdParty"),
                                      text("macos.settings.about.licenses"), text("macos.settings.about.termsLink"),
                                      text("macos.settings.about.privacyLink"),
                                      text("macos.settings.about.counting") + u' ' +
                                          text("macos.settings.about.crashNote"),
                                      text("macos.settings.about.diagnostics"), text("macos.settings.about.crashShow"),
                                      text("macos.settings.about.done"), text("macos.settings.about.crashShown"),
                           };
}

AboutSection::AboutSection(const SettingsPageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The two bars sit outside the scroll area, so they neither scroll nor get replaced by
    // rebuild().
    stack->addWidget(new SharedStoreBar(context.store));
    stack->addWidget(new NoticeBar(context.store));
    // The holder stays in the scroll area for good; only the page inside its layout changes.
    auto* holder = new QWidget;
    new QVBoxLayout(holder);
    holder->layout()->setContentsMargins(0, 0, 0, 0);
    m_scroll = BramwickUI::plainScrollArea(holder, this);
    stack->addWidget(m_scroll, 1);
    // Without an updater nothing is connected, and the page built below stays as it is.
    if (UpdateController* updates = context.updates)
        for (auto changed : {&UpdateController::isRunningChanged, &UpdateController::canCheckChanged,
                             &UpdateController::automaticallyChecksChanged, &UpdateController::waitsForTermsChanged})
            connect(updates, changed, this, &AboutSection::rebuild);
    // This comes last because rebuild() reaches the holder through m_scroll.
    rebuild();
}

// Replaces the page instead of updating it, so each state of the updater goes through the same
// code as the first build.
void AboutSection::rebuild()
{
    const SettingsStore& store = m_context.store;
    UpdateController* updates = m_context.updates;
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    // The marker is judged against the present time at each rebuild. Nothing here watches it, so a
    // change shows with the next rebuild.
    const bool lumoHandles = BramwickLinkCore::LumoUpdateMarker::isActive(
        BramwickLinkCore::LumoUpdateMarker::realHome(), QDateTime::currentDateTimeUtc());
    m_strings = strings(store, lumoHandles, updates && updates->waitsForTerms());

    // The callbacks below live on in the page and may be called after the updater is gone. The
    // guarded pointer is null by then: the query answers false and the two actions do nothing.
    QPointer<UpdateController> guard(updates);
    BramwickUI::FamilyAboutUpdates shown;
    // This comes from the bundle alone, so it can be true while there is no updater, in which case
    // the next two values are false.
    shown.isConfigured = DodiZavudiKit::UpdateSupport::isConfigured(bundle.infoDictionary());
    shown.isRunning = updates && updates->isRunning();
    shown.canCheck = updates && updates->canCheck();
    shown.automaticallyChecks = [guard] { return guard && guard->automaticallyChecks(); };
    shown.setAutomaticallyChecks = [guard](bool on) {
        if (guard)
            guard->setAutomaticallyChecks(on);
    };
    shown.checkNow = [guard] {
        if (guard)
            guard->checkForUpdates();
    };

    // The feedback button and the product mark, last on the page.
    auto* extra = new SettingsFormSection;
    // The button appears only when the hook is set; otherwise the section holds just the mark.
    if (m_context.hooks.makeFeedbackButton) {
        // The label does not come from the settings store like the other texts, but from the core
        // model's messages, with the language worked out from the cached locale and the preferred
        // languages.
        const QString language = DodiZavudiKit::FallbackTexts::language(m_context.model.launchCache().appLocale(),
                                                                        m_context.model.preferredLanguages());
        const QString label = DodiZavudiKit::FeedbackHints::text(DodiZavudiKit::FallbackKey::menuFeedback,
                                                                 m_context.model.messages(), language);
        extra->addRow(m_context.hooks.makeFeedbackButton(label));
    }
    auto* mark = new DodiZavudiUI::LumoMark(store.text(QStringLiteral("health.partOf")),
                                                       store.text(QStringLiteral("health.lumoMarkAria")),
                                                                  DodiZavudiUI::LumoMark::Size::small);
    // The mark is a dashboard widget standing outside a dashboard here, so it is given a palette
    // root of its own.
    DodiZavudiUI::installDashboardPaletteRoot(mark);
    extra->addRow(mark);

    // The hook is copied so that the callback kept by the page does not reach back into this
    // section. Without a hook the callback stays empty.
    const std::function<bool()> reveal = m_context.hooks.revealDiagnostics;
    BramwickUI::FamilyAboutPage::SaveDiagnostics save;
    // The confirmation shows only when the folder was there and opened.
    if (reveal)
        save = [reveal]() -> QCoro::Task<bool> { co_return reveal(); };
    const DodiZavudiKit::AppInfo info = DodiZavudiKit::AppInfo::current(bundle);
    // A bundle without a version entry gives an empty build text, and missing licences are
    // replaced by a text that says so.
    auto* page = new BramwickUI::FamilyAboutPage(
        m_context.model.appName(), info.version,
        bundle.string(QStringLiteral("CFBundleVersion")).value_or(QString()), std::nullopt, shown, thirdPartyLines(),
                      licensesText(bundle.resourcesPath())
                          .value_or(store.text(QStringLiteral("macos.settings.about.licensesMissing"))),
                                    DodiZavudiKit::LegalLinks::terms(), DodiZavudiKit::LegalLinks::privacy(), save,
                                    std::nullopt, m_strings, extra);
    QWidget* holder = m_scroll->widget();
    // One of the old page's own controls may have caused this rebuild, such as the switch for
    // automatic checks through the updater's signal. Deleting it later lets that control finish
    // its handler first.
    if (m_page)
        m_page->deleteLater();
    m_page = page;
    // The page was made without a parent; adding it to the layout makes the holder its owner.
    holder->layout()->addWidget(page);
}

} // namespace DodiZavudiApp
