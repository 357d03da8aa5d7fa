/*
 * Declares the keys of the built-in texts, their names in the core's table, and the lookup that
 * serves them. A FallbackKey becomes a string through RawTexts, and that string is the key both in
 * the core's messages and in FallbackTexts::table(), so one enum case reaches either text.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// The texts needed before the core's text table exists or after the core failed. Each case's raw value
// is the key of the same text in the core's table (rawValue, fromRaw and allCases from its raw texts).
enum class FallbackKey {
    coreFailed,
    corePreparing,
    retry,
    restart,
    // Separate from menuQuit: this one stands for "macos.action.quit", the menu item for
    // "health.menu.quit".
    quit,
    menuFeedback,
    menuAbout,
    menuSettings,
    menuQuit,
    menuDashboard,
    menuWelcome,
    menuGuides,
    menuUpdate,
    menuBackupCreate,
    menuBackupRestore,
    feedbackSubject,
    feedbackPrompt,
    feedbackScreenshot,
    feedbackOpened,
    feedbackFallback,
    updateNotInstalled,
    updateOK,
    // Its raw key belongs to the onboarding texts, unlike its two neighbours under "main.update".
    updateTermsPending,
    iosLockedTitle,
    iosLockedText,
    iosLockedFailedTitle,
    iosLockedFailedText,
    iosLockedWipe,
    iosLockedWipeConfirm,
    iosLockedWipeConfirmAgain,
    iosLockedWipeAction,
    iosLockedCancel,
};

// Ties each case to its key. A new case needs a row here and a larger array size. Too small a size
// fails to compile, but too large a one compiles and fills the rest with pairs of coreFailed and
// an empty name.
template <> struct RawTexts<FallbackKey> {
    static constexpr std::array<std::pair<FallbackKey, std::u16string_view>, 32> table{{
        {FallbackKey::coreFailed, u"macos.core.failed"},
        {FallbackKey::corePreparing, u"macos.core.preparing"},
        {FallbackKey::retry, u"macos.action.retry"},
        {FallbackKey::restart, u"macos.action.restart"},
        {FallbackKey::quit, u"macos.action.quit"},
        {FallbackKey::menuFeedback, u"health.menu.feedback"},
        {FallbackKey::menuAbout, u"health.menu.about"},
        {FallbackKey::menuSettings, u"health.menu.settings"},
        {FallbackKey::menuQuit, u"health.menu.quit"},
        {FallbackKey::menuDashboard, u"health.menu.dashboard"},
        {FallbackKey::menuWelcome, u"health.menu.welcome"},
        {FallbackKey::menuGuides, u"health.menu.guides"},
        {FallbackKey::menuUpdate, u"health.menu.update"},
        {FallbackKey::menuBackupCreate, u"macos.menu.backupCreate"},
        {FallbackKey::menuBackupRestore, u"macos.menu.backupRestore"},
        {FallbackKey::feedbackSubject, u"health.feedback.subject"},
        {FallbackKey::feedbackPrompt, u"health.feedback.prompt"},
        {FallbackKey::feedbackScreenshot, u"health.feedback.screenshot"},
        {FallbackKey::feedbackOpened, u"health.feedback.opened"},
        {FallbackKey::feedbackFallback, u"health.feedback.fallback"},
        {FallbackKey::updateNotInstalled, u"main.update.notInstalled"},
        {FallbackKey::updateOK, u"main.update.ok"},
        {FallbackKey::updateTermsPending, u"macos.onboarding.terms.updates"},
        {FallbackKey::iosLockedTitle, u"ios.locked.title"},
        {FallbackKey::iosLockedText, u"ios.locked.text"},
        {FallbackKey::iosLockedFailedTitle, u"ios.locked.failed.title"},
        {FallbackKey::iosLockedFailedText, u"ios.locked.failed.text"},
        {FallbackKey::iosLockedWipe, u"ios.locked.wipe"},
        {FallbackKey::iosLockedWipeConfirm, u"ios.locked.wipe.confirm"},
        {FallbackKey::iosLockedWipeConfirmAgain, u"ios.locked.wipe.confirmAgain"},
        {FallbackKey::iosLockedWipeAction, u"ios.locked.wipe.action"},
        {FallbackKey::iosLockedCancel, u"ios.locked.cancel"},
    }};
};

// The built-in texts in six languages, and the language choice made without the core.
struct FallbackTexts {
    using Values = QHash<QString, QString>;

    // The codes in catalog order; language() accepts only these.
    static const QStringList& catalogLanguages();
    // Language code → key → text.
    static const QHash<QString, QHash<QString, QString>>& table();

    // A set appLocale decides alone and `preferred` is then ignored, even if the locale has no
    // catalog and ends up as "de". With neither usable, the result is "de" too.
    static QString language(const std::optional<QString>& appLocale, const QStringList& preferred);
    // Fills only the placeholders named in `values`.
    static QString text(FallbackKey key, const QString& language, const Values& values);
    // Fills only "{app}".
    static QString textWithApp(FallbackKey key, const QString& language, const QString& app);

private:
    // One text of one language. The pointer does not own its characters: they must end in a zero,
    // as the conversion takes no length, and must still exist when table() is first called.
    struct Entry {
        FallbackKey key;
        const char16_t* text;
    };
    // All texts of one language. The code has to be two lower-case letters, because language()
    // compares it with a lower-cased two-letter prefix. A key left out here falls back to the
    // German text.
    struct Catalog {
        const char16_t* language;
        QList<Entry> entries;
    };
    // Read once each by table() and catalogLanguages(), which cache their results, so later
    // changes to the list would not show.
    static const QList<Catalog>& catalog();
};

} // namespace DodiZavudiKit
