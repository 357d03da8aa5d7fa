/*
 * Checks how JSON text becomes typed values and how `ObjectWriter` turns optional values back into
 * JSON. The parameterised tests run once for each source in `bothSources`: `decoded` reads a whole
 * text as one type, while `withRoot` hands the root to a lambda that reads members through
 * `ObjectReaderOf`. Those lambdas take the root as `auto`, so one body serves every source and
 * both must give the same results. The plain tests cover raw enumeration texts and the writer,
 * which need no source.
 */
#include "BothSources.h"
#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <gtest/gtest.h>

#include <vector>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace BothSources;

namespace {

// Gives the suite a name of its own, which the instantiation at the end of the file refers to.
class DecodingBothSourcesTest : public BothSourcesTest {};

// Writes the texts as UTF-8 without escaping, so they must hold no quotes, backslashes or control
// characters.
QByteArray jsonList(const QList<QString>& texts)
{
    QByteArray list = "[";
    // A size above 1 means an element already follows the bracket, so only later ones get a comma:
    // a and b become ["a","b"], and no texts at all give [].
    for (const QString& text : texts)
        list += (list.size() > 1 ? ",\"" : "\"") + text.toUtf8() + '"';
    return list + ']';
}

} // namespace

TEST_P(DecodingBothSourcesTest, IntegersAreWholeNumbersWithin64Bits)
{
    // No expected value means the text must be refused. The largest 64-bit integer is
    // 9223372036854775807, so the case ending in 808 is one too many, yet as doubles the two are
    // the same number: a range check made on doubles could let it through. 1e300 is whole but far
    // out of range, and 5.0 counts as whole despite its fraction part.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"5", 5},
        {"5.0", 5},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"1.5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        if (expected)
            EXPECT_EQ(decoded<qint64>(text), *expected);
        else
            EXPECT_THROW(decoded<qint64>(text), DecodingError);
    }
}

TEST_P(DecodingBothSourcesTest, EachKindTakesOnlyItsOwnJSONKind)
{
    EXPECT_TRUE(decoded<bool>("true"));
    EXPECT_THROW(decoded<bool>("1"), DecodingError);
    EXPECT_THROW(decoded<bool>("\"true\""), DecodingError);
    EXPECT_EQ(decoded<double>("2.5"), 2.5);
    EXPECT_THROW(decoded<double>("\"2.5\""), DecodingError);
    EXPECT_EQ(decoded<QString>("\"a\""), QStringLiteral("a"));
    EXPECT_THROW(decoded<QString>("1"), DecodingError);
    EXPECT_EQ(decoded<QList<QString>>(R"(["a","b"])"), QList<QString>({QStringLiteral("a"), QStringLiteral("b")}));
    // One element of the wrong kind refuses the whole list; it is not skipped.
    EXPECT_THROW(decoded<QList<QString>>(R"(["a",1])"), DecodingError);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((decoded<QHash<QString, QString>>(R"({"a":"b"})")),
              (QHash<QString, QString>{{QStringLiteral("a"), QStringLiteral("b")}}));
    EXPECT_THROW((decoded<QHash<QString, QString>>(R"({"a":null})")), DecodingError);
    // Building the reader and looking up the member both happen inside the lambda, so the error
    // may come from either step when the root is an array.
    EXPECT_THROW(withRoot(GetParam(), "[]",
                          [](const auto& root) { return ObjectReaderOf(root).member(QStringLiteral("a")).isNull(); }),
                 DecodingError);
}

TEST_P(DecodingBothSourcesTest, RequiredAndOptionalMembers)
{
    withRoot(GetParam(), R"({"text":"a","none":null,"number":3})", [](const auto& root) {
        const ObjectReaderOf reader(root);
        EXPECT_EQ(reader.template required<QString>(QStringLiteral("text")), QStringLiteral("a"));
        // A null and an absent member are refused alike when required, and both read as no value
        // when optional.
        EXPECT_THROW(reader.template required<QString>(QStringLiteral("none")), DecodingError);
        EXPECT_THROW(reader.template required<QString>(QStringLiteral("absent")), DecodingError);
        EXPECT_THROW(reader.template required<QString>(QStringLiteral("number")), DecodingError);
        EXPECT_EQ(reader.template optional<QString>(QStringLiteral("none")), std::nullopt);
        EXPECT_EQ(reader.template optional<QString>(QStringLiteral("absent")), std::nullopt);
        // Optional covers only null and absence: a value of another kind is still an error, so bad
        // data can't pass for a missing member.
        EXPECT_THROW(reader.template optional<QString>(QStringLiteral("number")), DecodingError);
        return true;
    });
}

// A repeated key's last value wins, for lookups and for maps alike.
TEST_P(DecodingBothSourcesTest, RepeatedKeysKeepTheirLastValue)
{
    // The last value counts even when it is null, so "first" must not come back for a. The earlier
    // true under c has the wrong kind for a string, but must cause no error because it is
    // replaced.
    withRoot(GetParam(), R"({"a":"first","b":1,"a":null,"c":true,"c":"last"})", [](const auto& root) {
        const ObjectReaderOf reader(root);
        EXPECT_EQ(reader.template optional<QString>(QStringLiteral("a")), std::nullopt);
        EXPECT_EQ(reader.template required<QString>(QStringLiteral("c")), QStringLiteral("last"));
        return true;
    });
    EXPECT_EQ((decoded<QHash<QString, QString>>(R"({"k":"1","\u006b":"2","j":"3"})")),
              (QHash<QString, QString>{{QStringLiteral("k"), QStringLiteral("2")},
                                        {QStringLiteral("j"), QStringLiteral("3")}}));
}

// A reader looks for each member where the one before it ended, so each order of lookups, over
// members of every kind and repeated keys on either side of that place, must find the same values.
TEST_P(DecodingBothSourcesTest, MembersReadInAnyOrderKeepTheirLastValue)
{
    // The nested members named a hold 9, 8 and 3, and the root's own hold 1 and then 2, so a wrong
    // value shows which one was taken by mistake. The second b replaces the first as a whole.
    const char* text =
        R"({"a":1,"list":[1,{"a":9},[2]],"b":{"a":8},"n":-2.5,"a":2,"t":true,"b":{"a":3},"s":"x","z":null})";
    // The first order follows the document and meets a:1 before a:2. The others jump back, ask for
    // a or b twice, or put a missing name in between, which moves the place where the next search
    // starts.
    const std::vector<std::vector<const char*>> orders = {
        {"a", "list", "b", "n", "t", "s", "z", "missing"},
        {"s", "a", "b", "t", "missing", "list", "n", "a"},
        {"missing", "z", "b", "a", "b", "list", "s", "n", "t"},
        {"t", "b", "a", "s", "list", "a", "n"},
    };
    for (const auto& order : orders) {
        withRoot(GetParam(), text, [&](const auto& root) {
            // One reader serves the whole order: a new one for each key would start from the
            // beginning and test nothing of the remembered place.
            const ObjectReaderOf reader(root);
            for (const char* key : order) {
                SCOPED_TRACE(key);
                const QString name = QString::fromLatin1(key);
                // The last branch covers both z and missing: `member` gives null for a written
                // null and for an absent key.
                if (name == u"a")
                    EXPECT_EQ(reader.template required<qint64>(name), 2);
                else if (name == u"list")
                    EXPECT_EQ(asTree(reader.member(name)), JSONValue::parse(R"([1,{"a":9},[2]])"));
                else if (name == u"b")
                    EXPECT_EQ(ObjectReaderOf(reader.member(name)).template required<qint64>(QStringLiteral("a")), 3);
                else if (name == u"n")
                    EXPECT_EQ(reader.template required<double>(name), -2.5);
                else if (name == u"t")
                    EXPECT_TRUE(reader.template required<bool>(name));
                else if (name == u"s")
                    EXPECT_EQ(reader.template required<QString>(name), QStringLiteral("x"));
                else
                    EXPECT_TRUE(reader.member(name).isNull());
            }
            return true;
        });
    }
}

// Names written as literals are compared with a document's keys in packed words: keys that differ only
// at a word's edge, run past sixteen bytes, are not ASCII or were escaped must find only their own
// member, in objects with few members and with many, whichever order they are read in.
TEST_P(DecodingBothSourcesTest, NamesFindOnlyTheirOwnKeys)
{
    struct Lookup {
        MemberName name;
        std::optional<qint64> value;
    };
    // The names have 7, 8, 9, 16 and 17 characters around the word edges, with pairs that differ
    // only in the 8th or the 16th. Those without a value are a prefix of existing keys, a length
    // between two of them, and one character more than the longest.
    const Lookup lookups[] = {
        {u"", 1},
        {u"a", 3},
        {u"abcdefg", 4},
        {u"abcdefgh", 5},
        {u"abcdefgi", 6},
        {u"abcdefghi", 7},
        {u"abcdefghijklmnop", 8},
        {u"abcdefghijklmnoq", 9},
        {u"abcdefghijklmnopq", 10},
        {u"gr\u00f6\u00dfe", 11},
        {u"day", 12},
        {u"ab", std::nullopt},
        {u"abcdefghij", std::nullopt},
        {u"abcdefghijklmnopqr", std::nullopt},
    };
    const QByteArray members = R"("":1,"a":2,"abcdefg":4,"abcdefgh":5,"abcdefgi":6,"abcdefghi":7,)"
                               R"("abcdefghijklmnop":8,"abcdefghijklmnoq":9,"abcdefghijklmnopq":10,)"
                               R"("gr\u00f6\u00dfe":11,"\u0064ay":12,"a":3)";
    // Twelve members that no lookup asks for, which double the object from 12 members to 24. The
    // text starts with a comma so that it can follow the others directly.
    QByteArray filler;
    for (int i = 0; i < 12; ++i)
        filler += ",\"f" + QByteArray::number(i) + "\":0";
    for (const QByteArray& object : {QByteArray('{' + members + '}'), QByteArray('{' + members + filler + '}')}) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(object.size());
            SCOPED_TRACE(reversed);
            withRoot(GetParam(), object, [&](const auto& root) {
                const ObjectReaderOf reader(root);
                for (std::size_t i = 0; i < std::size(lookups); ++i) {
                    // Reversed, the lookups start with the three absent names and end with the
                    // empty one.
                    const Lookup& lookup = lookups[reversed ? std::size(lookups) - 1 - i : i];
                    SCOPED_TRACE(lookup.name.text().toString().toStdString());
                    EXPECT_EQ(reader.template optional<qint64>(lookup.name), lookup.value);
                }
                return true;
            });
        }
    }
}

// Short texts repeat across an answer and may be shared once read: texts of one length that differ in
// a single byte, wherever it lies, must each keep their own bytes.
TEST_P(DecodingBothSourcesTest, TextsOfOneLengthDifferingInAnyByteStayApart)
{
    // For size 3 the list is aaa, baa, aba, aab, aaa. The plain text comes again at the end to
    // show that the variants read in between have not changed what it gives.
    for (qsizetype size = 1; size <= 32; ++size) {
        const QString same(size, u'a');
        QList<QString> texts{same};
        for (qsizetype at = 0; at < size; ++at)
            texts.append(QString(same).replace(at, 1, u'b'));
        texts.append(same);
        SCOPED_TRACE(size);
        EXPECT_EQ(decoded<QList<QString>>(jsonList(texts)), texts);
    }
}

// Most texts are ASCII and widened in whole blocks of bytes: ASCII texts of every length, and a
// character of two, three or four bytes anywhere in a text, across a block's edges, must come through
// as the tree reads them.
TEST_P(DecodingBothSourcesTest, CharactersBeyondASCIIAnywhereInATextKeepTheirPlace)
{
    // The last of these takes four bytes in UTF-8 and two units in a QString, so its place in the
    // bytes and in the result drift apart.
    for (const QString& wide : {QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\U0001F600")}) {
        for (qsizetype size = 1; size <= 70; ++size) {
            // The first text of each size is plain ASCII. The letters before and after the wide
            // character differ, so a shifted block shows: size 3 gives ccc, then the wide
            // character before bb, between a and b, and after aa.
            QList<QString> texts{QString(size, u'c')};
            for (qsizetype at = 0; at < size; ++at)
                texts.append(QString(at, u'a') + wide + QString(size - at - 1, u'b'));
            SCOPED_TRACE(size);
            EXPECT_EQ(decoded<QList<QString>>(jsonList(texts)), texts);
        }
    }
}

TEST(DecodingTest, RawTextsMatchExactly)
{
    const QList<SourceID> sources = allCases<SourceID>();
    // Asserted, not just expected, because `first` and `last` below need a list that isn't empty.
    // The count and both ends must be updated when the enumeration changes there.
    ASSERT_EQ(sources.size(), 11);
    EXPECT_EQ(sources.first(), SourceID::apple_health);
    EXPECT_EQ(sources.last(), SourceID::intervals_icu);
    for (const SourceID source : sources)
        EXPECT_EQ(fromRaw<SourceID>(rawValue(source)), source);
    // Neither letter case nor surrounding space is forgiven.
    EXPECT_EQ(fromRaw<SourceID>(QStringLiteral("Strava")), std::nullopt);
    EXPECT_EQ(fromRaw<SourceID>(QStringLiteral("strava ")), std::nullopt);
    EXPECT_EQ(encodeValue(SourceID::intervals_icu), JSONValue(QStringLiteral("intervals_icu")));
}

TEST_P(DecodingBothSourcesTest, EnumerationsReadOnlyTheirExactRawTexts)
{
    EXPECT_EQ(decoded<SourceID>("\"health_connect\""), SourceID::health_connect);
    EXPECT_EQ(decoded<SourceID>("\"health\\u005fconnect\""), SourceID::health_connect);
    // Near misses: another case, one character short, one too many, a non-ASCII letter both
    // escaped and written out, and nothing at all.
    for (const char* text : {"\"Health_connect\"", "\"health_connec\"", "\"health_connect \"",
                             "\"health_conn\\u00e9ct\"", "\"health_connéct\"", "\"\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decoded<SourceID>(text), DecodingError);
    }
}

// Kinds and ids are compared where a document's string lies: a text is equal only to the string of its
// own characters, also where the string's bytes read one by one would give the text's units.
TEST_P(DecodingBothSourcesTest, StringsEqualOnlyTheirOwnText)
{
    struct Comparison {
        const char* json;
        QString text;
        bool equal;
    };
    const Comparison comparisons[] = {
        {R"("line")", QStringLiteral("line"), true},
         {R"("line")", QStringLiteral("lint"), false},
          {R"("line")", QStringLiteral("lin"), false},
           {R"("lin")", QStringLiteral("line"), false}, {R"("")", QString(), true},
            {"\"gr\u00f6\u00dfe\"", QStringLiteral("gr\u00f6\u00dfe"), true},
             {"\"gr\u00f6\u00dfe\"", QStringLiteral("gr\u00f6sse"), false},
              {"\"\u00e9\"", QStringLiteral("\u00e9"), true}, {"\"\u00e9\"", QString::fromLatin1("\xc3\xa9"), false},
               {"\"\u00e9\"", QStringLiteral("e"), false},
                {"\"\u20ac\"", QStringLiteral("\u20ac"), true},
                 {"\"\\ud83d\\ude00\"", QStringLiteral("\U0001F600"), true},
                  {"\"\\ud83d\\ude00\"", QStringLiteral("\u20ac"), false},
                 };
    for (const Comparison& comparison : comparisons) {
        SCOPED_TRACE(comparison.json);
        // Each row's text is a JSON string, so `ifString` has a string to dereference.
        EXPECT_EQ(withRoot(GetParam(), comparison.json,
                           [&](const auto& root) { return *root.ifString() == QStringView(comparison.text); }),
                  comparison.equal);
    }
}

TEST(DecodingTest, WriterRulesForOptionalMembers)
{
    const std::optional<QString> none;
    const std::optional<QString> some = QStringLiteral("x");
    // The outer optional tells whether a value was given, the inner one whether it is null; the
    // next line gives an explicit null.
    const std::optional<std::optional<QString>> notGiven;
    const std::optional<std::optional<QString>> givenAsNone = std::optional<QString>();
    // `ifSet` leaves an empty optional out, `orNull` writes it as null, and `ifGiven` leaves out
    // only what was not given. So unset and notGiven are missing from the result, while null and
    // givenAsNone are written as null.
    const JSONValue written = ObjectWriter().always(
        QStringLiteral("always"), qint64(1))
            .ifSet(QStringLiteral("unset"), none)
                       .ifSet(QStringLiteral("set"), some)
                                  .orNull(QStringLiteral("null"), none)
                                              .ifGiven(QStringLiteral("notGiven"), notGiven)
                                                           .ifGiven(QStringLiteral("givenAsNone"), givenAsNone).value();
    EXPECT_EQ(written, json(R"({"always":1,"set":"x","null":null,"givenAsNone":null})"));
    // A writer without members still gives an object, not null.
    EXPECT_EQ(ObjectWriter().value().serialize(), "{}");
}

// The TEST_P bodies run only through this instantiation, and `sourceName` supplies the part of
// each test's name that tells the sources apart.
INSTANTIATE_TEST_SUITE_P(BothSources, DecodingBothSourcesTest, bothSources, sourceName);
