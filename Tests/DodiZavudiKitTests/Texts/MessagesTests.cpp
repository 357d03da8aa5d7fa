/*
 * Checks how Messages turns a key into text: it looks up the key's pattern and replaces
 * placeholders in braces from the values passed or, for {app}, the application name. The helper
 * puts one pattern under a fixed key, so the case table exercises filling alone. Lookup of absent
 * keys and equality of whole tables have tests of their own.
 */
#include "DodiZavudiKit/Texts/Messages.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

const QString appName = QStringLiteral("Lumo Health");

QString filled(const QString& pattern, const Messages::Values& values = {})
{
    return Messages(QStringLiteral("de"), {{QStringLiteral("k"), pattern}}).text(QStringLiteral("k"), values, appName);
}

} // namespace

// A key without an entry comes back as it is. The key here looks like a pattern and a value for
// app is passed, yet nothing is filled in, so the missing key stays recognisable on screen.
TEST(MessagesTest, MissingKeyShowsTheKeyItself)
{
    const Messages table(QStringLiteral("de"), {{QStringLiteral("known"), QStringLiteral("Text")}});
    EXPECT_EQ(table.text(QStringLiteral("health.{app}"), {{QStringLiteral("app"), QStringLiteral("x")}}, appName),
                                        QStringLiteral("health.{app}"));
    // A default-constructed table has no entries, so it also answers with the key.
    EXPECT_EQ(Messages().text(QStringLiteral("known"), {}, appName), QStringLiteral("known"));
    EXPECT_EQ(table.text(QStringLiteral("known"), {}, appName), QStringLiteral("Text"));
}

// Text that is not a complete, known placeholder stays as written instead of being removed or
// reported.
TEST(MessagesTest, FillsPlaceholdersByTheirRules)
{
    const Messages::Values n{{QStringLiteral("n"), QStringLiteral("3")}};
    struct Case {
        QString pattern;
        Messages::Values values;
        QString expected;
    };
    // A passed app value wins over the application name. In {{n}} the inner {n} is filled and the
    // outer braces remain, giving {3}. Names are case-sensitive, so {N} finds no n. Filled values
    // are not scanned again: x set to {app} yields {app}, not the name.
    const Case cases[] = {
        {QStringLiteral("Hallo {app}"), {}, QStringLiteral("Hallo Lumo Health")},
         {QStringLiteral("Hallo {app}"), {{QStringLiteral("app"), QStringLiteral("Lumo")}}, QStringLiteral("Hallo Lumo")},
             {QStringLiteral("{n} von {n}"), n, QStringLiteral("3 von 3")},
              {QStringLiteral("{{n}}"), n, QStringLiteral("{3}")},
               {QStringLiteral("{} { n} {n } {a-b}"),
                   {{QStringLiteral("a-b"), QStringLiteral("x")}}, QStringLiteral("{} { n} {n } {a-b}")},
                   {QStringLiteral("{missing} {N}"), n, QStringLiteral("{missing} {N}")},
                    {QStringLiteral("Ende {"), n, QStringLiteral("Ende {")},
                     {QStringLiteral("Ende {n"), n, QStringLiteral("Ende {n")},
                      {QStringLiteral("a } b {n}}"), n, QStringLiteral("a } b 3}")},
                       {QStringLiteral("{x}"), {{QStringLiteral("x"), QStringLiteral("{app}")}}, QStringLiteral("{app}")},
                           {QStringLiteral("{_a1}"), {{QStringLiteral("_a1"), QStringLiteral("ok")}}, QStringLiteral("ok")},
                               // A brace or a name character with a combining mark is another character.
                               {QStringLiteral("{\u0301n} {n\u0301} {n}\u0301 {n}"), n,
                                               QStringLiteral("{\u0301n} {n\u0301} {n}\u0301 3")},
                                {QStringLiteral("{é} {n\r\n}"), {{QStringLiteral("é"), QStringLiteral("x")}},
                                                                 QStringLiteral("{é} {n\r\n}")},
                                                {QString(), n, QString()},
                                };
    for (const Case& c : cases)
        EXPECT_EQ(filled(c.pattern, c.values), c.expected) << c.pattern.toStdString();
}

// The entries are identical in both comparisons, so the locale alone makes the second pair
// unequal.
TEST(MessagesTest, TablesAreEqualOnlyWithTheSameLocale)
{
    const QHash<QString, QString> entries{{QStringLiteral("a"), QStringLiteral("b")}};
    EXPECT_EQ(Messages(QStringLiteral("de"), entries), Messages(QStringLiteral("de"), entries));
    EXPECT_NE(Messages(QStringLiteral("de"), entries), Messages(QStringLiteral("en"), entries));
}
