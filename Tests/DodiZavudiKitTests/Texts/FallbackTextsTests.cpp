/*
 * Guards the built-in texts, which are looked up by key and language. One test holds the catalog
 * complete and uniform across its languages, one pins exact sample texts, and the last two fix the
 * rules for choosing a language and for filling placeholders. A key added to the enum needs a text
 * in each catalog language and a new count here, or the first test fails.
 */
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(FallbackTextsTest, SixLanguagesWithAllThirtyTwoKeys)
{
    const QList<FallbackKey> cases = allCases<FallbackKey>();
    ASSERT_EQ(cases.size(), 32);
    // First and last pin the ends of the enum's order, so a key added at either end shows up here
    // as well as in the count.
    EXPECT_EQ(cases.first(), FallbackKey::coreFailed);
    EXPECT_EQ(cases.last(), FallbackKey::iosLockedCancel);
    EXPECT_EQ(FallbackTexts::catalogLanguages(),
              (QStringList{u"de"_qs, u"en"_qs, u"fr"_qs, u"it"_qs, u"es"_qs, u"pt"_qs}));

    QSet<QString> keys;
    for (FallbackKey key : cases) {
        keys.insert(rawValue(key));
        // The raw value must lead back to the same key, which two keys sharing one raw value could
        // not both do.
        EXPECT_EQ(fromRaw<FallbackKey>(rawValue(key)), key);
    }
    EXPECT_EQ(keys.size(), 32) << "every key is distinct";
    EXPECT_EQ(FallbackTexts::table().size(), 6);
    for (const QString& language : FallbackTexts::catalogLanguages()) {
        const auto texts = FallbackTexts::table().value(language);
        // Comparing whole sets catches a missing translation as well as a leftover key that the
        // enum no longer has.
        EXPECT_EQ(QSet<QString>(texts.keyBegin(), texts.keyEnd()), keys) << language.toStdString();
        for (const QString& text : texts) {
            EXPECT_FALSE(text.isEmpty());
            // Looks at the first ellipsis of a text, which must follow a space, as in "Restaurar
            // copia de seguridad …".
            if (const qsizetype ellipsis = text.indexOf(u'…'); ellipsis >= 0) {
                EXPECT_EQ(text.at(ellipsis - 1), u' ') << text.toStdString();
            }
        }
    }
    // Raw values are matched with case, so the capital M finds no key.
    EXPECT_EQ(fromRaw<FallbackKey>(u"Macos.core.failed"_qs), std::nullopt);
}

TEST(FallbackTextsTest, OneSamplePerLanguage)
{
    struct Case {
        FallbackKey key;
        QString language;
        QString text;
    };
    // Uses a different key for each language and passes no values, so {email} and {app} must come
    // back untouched.
    const Case cases[] = {
        {FallbackKey::feedbackFallback, u"de"_qs,
         u"Kein Mailprogramm gefunden. Der Text liegt in der Zwischenablage, bitte an {email} schicken."_qs},
        {FallbackKey::iosLockedFailedText, u"en"_qs,
         u"The key to your data in {app} is missing or doesn’t match. Apple Health stays as it is; your values can be read in again."_qs},
        {FallbackKey::feedbackPrompt, u"fr"_qs,
         u"Qu’avez-vous remarqué ? Qu’attendiez-vous, et que s’est-il passé ?"_qs},
        {FallbackKey::iosLockedWipeConfirm, u"it"_qs,
         u"Eliminare tutti i dati di {app} e rileggerli da Apple Health? Apple Health resta com’è."_qs},
        {FallbackKey::menuBackupRestore, u"es"_qs, u"Restaurar copia de seguridad …"_qs},
        {FallbackKey::updateTermsPending, u"pt"_qs, u"O {app} só procura atualizações depois que você aceitar."_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FallbackTexts::text(c.key, c.language, {}), c.text) << c.language.toStdString();
}

TEST(FallbackTextsTest, LanguageChoice)
{
    struct Case {
        std::optional<QString> appLocale;
        QStringList preferred;
        QString expected;
    };
    // A given app locale decides alone: nl is not in the catalog and gives German, although en is
    // preferred. Without one, the first non-empty preference decides in the same way, so {nl, en}
    // also gives German, while the empty entry before EN-us is skipped. Region, case and the
    // separator do not matter: PT_br becomes pt.
    const Case cases[] = {
        {u"fr-CH"_qs, {u"en"_qs}, u"fr"_qs},
        {u"nl"_qs, {u"en"_qs}, u"de"_qs},
        {u"PT_br"_qs, {}, u"pt"_qs},
        {std::nullopt, {QString(), u"EN-us"_qs, u"fr"_qs}, u"en"_qs},
        {std::nullopt, {u"nl"_qs, u"en"_qs}, u"de"_qs},
        {std::nullopt, {}, u"de"_qs},
        {std::nullopt, {QString()}, u"de"_qs},
        {std::nullopt, {u"it-IT"_qs}, u"it"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FallbackTexts::language(c.appLocale, c.preferred), c.expected)
            << c.appLocale.value_or(u"-"_qs).toStdString();
}

TEST(FallbackTextsTest, LookupFallsBackToGermanAndFillsOnlyGivenPlaceholders)
{
    // The lookup itself falls back to German too, so a caller may pass a language outside the
    // catalog.
    EXPECT_EQ(FallbackTexts::text(FallbackKey::quit, u"nl"_qs, {}), u"Beenden"_qs);
    // A placeholder without a value stays readable in the text instead of becoming a gap.
    EXPECT_EQ(FallbackTexts::text(FallbackKey::feedbackSubject, u"en"_qs, {}), u"[Lumo Health] Feedback {version}"_qs);
    EXPECT_EQ(FallbackTexts::text(FallbackKey::feedbackSubject, u"en"_qs, {{u"version"_qs, u"1.2"_qs}}),
              u"[Lumo Health] Feedback 1.2"_qs);
    // The unused version value is ignored, and {app} stays because no value was given for it.
    EXPECT_EQ(FallbackTexts::text(FallbackKey::coreFailed, u"en"_qs, {{u"version"_qs, u"1.2"_qs}}),
              u"{app} isn’t starting properly. Please reopen {app}."_qs);
    // Both occurrences of {app} are replaced, not just the first.
    EXPECT_EQ(FallbackTexts::textWithApp(FallbackKey::coreFailed, u"de"_qs, u"Lumo Health"_qs),
              u"Lumo Health startet nicht richtig. Öffne Lumo Health bitte noch einmal."_qs);
    // This text has no {app}, so X appears nowhere, and {email} is left for the caller to fill.
    EXPECT_EQ(FallbackTexts::textWithApp(FallbackKey::feedbackFallback, u"en"_qs, u"X"_qs),
              u"No mail app found. The text is on your clipboard, please send it to {email}."_qs);
}

} // namespace
