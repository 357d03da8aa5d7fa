/*
 * Looks up the built-in texts and picks their language. catalog() is the single source; table()
 * and catalogLanguages() each convert it once and keep the result. language() yields a code that
 * text() then uses as its first lookup.
 */
#include "DodiZavudiKit/Texts/FallbackTexts.h"

namespace DodiZavudiKit {

const QStringList& FallbackTexts::catalogLanguages()
{
    static const QStringList languages = [] {
        QStringList codes;
        for (const Catalog& list : catalog())
            codes.append(QString::fromUtf16(list.language));
        return codes;
    }();
    return languages;
}

const QHash<QString, QHash<QString, QString>>& FallbackTexts::table()
{
    static const QHash<QString, QHash<QString, QString>> texts = [] {
        QHash<QString, QHash<QString, QString>> byLanguage;
        for (const Catalog& list : catalog()) {
            QHash<QString, QString>& byKey = byLanguage[QString::fromUtf16(list.language)];
            // A key listed twice in one language keeps its later text.
            for (const Entry& entry : list.entries)
                byKey.insert(rawValue(entry.key), QString::fromUtf16(entry.text));
        }
        return byLanguage;
    }();
    return texts;
}

QString FallbackTexts::language(const std::optional<QString>& appLocale, const QStringList& preferred)
{
    const auto catalogued = [](const QString& code) {
        // Only the first two letters count, in lower case: "EN-us" becomes "en".
        const QString prefix = code.left(2).toLower();
        return catalogLanguages().contains(prefix) ? prefix : QStringLiteral("de");
    };
    if (appLocale)
        return catalogued(*appLocale);
    // The first non-empty entry decides. If its language is not in the catalog, the result is
    // "de", even when a later entry would match.
    for (const QString& entry : preferred)
        if (!entry.isEmpty())
            return catalogued(entry);
    return QStringLiteral("de");
}

QString FallbackTexts::text(FallbackKey key, const QString& language, const Values& values)
{
    const QString name = rawValue(key);
    const auto lookup = [&](const QString& code) -> std::optional<QString> {
        const auto byLanguage = table().constFind(code);
        if (byLanguage == table().constEnd())
            return std::nullopt;
        const auto found = byLanguage->constFind(name);
        if (found == byLanguage->constEnd())
            return std::nullopt;
        return *found;
    };
    // Tries the given language, then German, then shows the key itself. The code is matched
    // exactly, so pass what language() returned.
    QString text = lookup(language).value_or(lookup(QStringLiteral("de")).value_or(name));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        text.replace(u'{' + it.key() + u'}', it.value());
    return text;
}

QString FallbackTexts::textWithApp(FallbackKey key, const QString& language, const QString& app)
{
    return text(key, language, {{QStringLiteral("app"), app}});
}

} // namespace DodiZavudiKit
