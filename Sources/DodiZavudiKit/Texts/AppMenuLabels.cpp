/*
 * Builds the application menu's labels and the address of the guides page. make() asks
 * CoreOrFallbackText for each label, so it also works with no core messages at all.
 */
#include "DodiZavudiKit/Texts/AppMenuLabels.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/Texts/CoreOrFallbackText.h"

namespace DodiZavudiKit {

const QUrl& AppMenuLabels::guidesURL()
{
    // Built on the first call and kept, so the returned reference stays valid. The path is
    // appended as plain text; a family site ending in a slash would yield two.
    static const QUrl url(LegalLinks::familySite().toString() + QStringLiteral("/health/guides"));
    return url;
}

AppMenuLabels AppMenuLabels::make(const std::optional<Messages>& messages, const QString& language,
                                  const QString& appName)
{
    const CoreOrFallbackText text{messages, language, {}, appName};
    // Four items have a desktop-specific core text that wins over the shared one.
    const auto preferring = [&](const QString& desktopKey, FallbackKey key) {
        // Settings, for example, tries "macos.menu.settings" in the core, then
        // "health.menu.settings" there, then the built-in text. has() must come first because
        // core() dereferences the messages.
        return text.has(desktopKey) ? text.core(desktopKey) : text(key);
    };
    // The order must match the member order of AppMenuLabels: all members are QString, so swapped
    // entries would still compile.
    return {
        text(FallbackKey::menuAbout),
        preferring(
            QStringLiteral("macos.menu.settings"), FallbackKey::menuSettings),
            preferring(QStringLiteral("macos.menu.quit"), FallbackKey::menuQuit), text(FallbackKey::menuDashboard),
                       text(FallbackKey::menuWelcome), text(FallbackKey::menuGuides),
                       preferring(QStringLiteral("macos.menu.feedback"), FallbackKey::menuFeedback),
                                  preferring(QStringLiteral("macos.menu.update"), FallbackKey::menuUpdate),
                                             text(FallbackKey::menuBackupCreate), text(FallbackKey::menuBackupRestore),
                       };
}

} // namespace DodiZavudiKit
