// A parsed tree shares what it can: the keys of objects with the same shape, and blocks of string
// text. Nothing of that may show: every object keeps its own members, a copy that changes leaves
// the tree as it was, and a string kept from the tree keeps its text.
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace DodiZavudiKit;
using Array = JSONValue::Array;
using Object = JSONValue::Object;

namespace {

const Object& objectAt(const JSONValue& list, qsizetype i) { return *list.ifArray()->at(i).ifObject(); }

// Rows whose keys follow the row before, then differ in order, in number, and by a duplicate.
TEST(JSONTreeSharing, EachObjectKeepsItsOwnKeysWhateverTheRowsBeforeHad)
{
    const JSONValue rows = JSONValue::parse(R"([{"a":1,"b":2},{"a":3,"b":4},{"b":5,"a":6},{"a":7},)"
                                            R"({"a":8,"b":9,"c":10},{"a":11,"b":12,"a":13},{"a":14,"b":15}])");
    const std::vector<Object> expected{Object{{u"a"_qs, 1}, {u"b"_qs, 2}},
                                       Object{{u"a"_qs, 3}, {u"b"_qs, 4}},
                                       Object{{u"b"_qs, 5}, {u"a"_qs, 6}},
                                       Object{{u"a"_qs, 7}},
                                       Object{{u"a"_qs, 8}, {u"b"_qs, 9}, {u"c"_qs, 10}},
                                       Object{{u"b"_qs, 12}, {u"a"_qs, 13}},
                                       Object{{u"a"_qs, 14}, {u"b"_qs, 15}}};
    ASSERT_EQ(rows.ifArray()->size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < rows.ifArray()->size(); ++i) {
        SCOPED_TRACE(i);
        const Object& row = objectAt(rows, i);
        EXPECT_EQ(row.keys(), expected[std::size_t(i)].keys());
        EXPECT_EQ(JSONValue(row), JSONValue(expected[std::size_t(i)]));
        EXPECT_FALSE(row.contains(u"d"_qs));
    }
}

// The keys and shapes a thread keeps from one parse to the next are only a guess for the next: rows of
// other shapes under the same keys, and a table started afresh after a text of very many keys, leave
// every object with its own members, in the new tree and in one kept from before.
TEST(JSONTreeSharing, ObjectsKeepTheirKeysAcrossParses)
{
    const QByteArray rows = R"({"rows":[{"a":1,"b":2},{"a":3,"b":4}],"help":{"title":"x"}})";
    const JSONValue kept = JSONValue::parse(rows);
    const JSONValue other = JSONValue::parse(R"({"rows":[{"b":5,"a":6},{"a":7},{"c":8}],"help":{"body":"y"}})");
    EXPECT_EQ(other, JSONValue(Object{{u"rows"_qs, Array{Object{{u"b"_qs, 5}, {u"a"_qs, 6}}, Object{{u"a"_qs, 7}},
                                                         Object{{u"c"_qs, 8}}}},
                                      {u"help"_qs, Object{{u"body"_qs, u"y"_qs}}}}));
    EXPECT_EQ(objectAt(other.ifObject()->value(u"rows"_qs), 0).keys(), (QStringList{u"b"_qs, u"a"_qs}));

    QByteArray manyKeys = "{";
    for (int i = 0; i < 5000; ++i)
        manyKeys += "\"key" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    manyKeys += "\"a\":true}";
    const JSONValue many = JSONValue::parse(manyKeys);
    const JSONValue afresh = JSONValue::parse(rows);
    EXPECT_EQ(afresh, kept);
    EXPECT_EQ(kept, JSONValue(Object{
                        {u"rows"_qs, Array{Object{{u"a"_qs, 1}, {u"b"_qs, 2}}, Object{{u"a"_qs, 3}, {u"b"_qs, 4}}}},
                        {u"help"_qs, Object{{u"title"_qs, u"x"_qs}}}}));
    EXPECT_EQ(many.ifObject()->size(), 5001);
    EXPECT_EQ(many.ifObject()->value(u"key4999"_qs), JSONValue(4999));
}

TEST(JSONTreeSharing, ChangingACopiedArrayLeavesTheTreeAsItWas)
{
    const QByteArray text = R"([[1,"a long string that lives in a block"],[2]])";
    const JSONValue rows = JSONValue::parse(text);
    Array changed = *rows.ifArray()->at(0).ifArray();
    changed.append(u"more"_qs);
    changed[0] = false;
    EXPECT_EQ(JSONValue(changed), JSONValue(Array{false, u"a long string that lives in a block"_qs, u"more"_qs}));
    EXPECT_EQ(rows, JSONValue::parse(text));
}

TEST(JSONTreeSharing, ChangingACopiedObjectLeavesTheTreeAsItWas)
{
    const QByteArray text = R"([{"a":1,"b":"x"},{"a":2,"b":"y"}])";
    const JSONValue rows = JSONValue::parse(text);
    Object changed = objectAt(rows, 0);
    changed.insert(u"c"_qs, true);
    changed.remove(u"a"_qs);
    changed[u"b"_qs] = u"z"_qs;
    EXPECT_EQ(JSONValue(changed), JSONValue(Object{{u"b"_qs, u"z"_qs}, {u"c"_qs, true}}));
    EXPECT_EQ(rows, JSONValue::parse(text));
    EXPECT_EQ(objectAt(rows, 1).keys(), (QStringList{u"a"_qs, u"b"_qs}));
}

// Short strings live in their value, long ones in blocks shared by the strings of a parse; the next
// parse of the same size would take over a block freed too early. The QStrings made of them share
// blocks too: one that changes must not write over the one made after it.
TEST(JSONTreeSharing, StringsOutliveTheTreeAndChangeOnlyInTheirCopy)
{
    const auto listOf = [](const QString& fill) {
        const QByteArray line = fill.repeated(20).toUtf8();
        return JSONValue::parse(QByteArray("[\"ab\",\"" + line + "\",\"gr\\u00fc\\u00df " + line + "\",\"\"]"));
    };
    JSONValue list = listOf(u"x"_qs);
    QString changed = list.ifArray()->at(0).ifString()->toString();
    const QString madeAfter = list.ifArray()->at(1).ifString()->toString();
    const JSONValue keptShort = list.ifArray()->at(0);
    const JSONValue keptLong = list.ifArray()->at(2);
    changed.append(u"!");
    EXPECT_EQ(madeAfter, QString(20, u'x'));
    EXPECT_EQ(*list.ifArray()->at(0).ifString(), u"ab");
    EXPECT_EQ(*list.ifArray()->at(1).ifString(), QString(20, u'x'));
    EXPECT_FALSE(list.ifArray()->at(3).ifString()->toString().isNull());

    list = listOf(u"y"_qs);
    EXPECT_EQ(changed, u"ab!"_qs);
    EXPECT_EQ(keptShort, JSONValue(u"ab"_qs));
    EXPECT_EQ(keptLong.ifString()->toString(), u"grüß "_qs + QString(20, u'x'));
}

// A text that simdjson leaves to the engine's own reader, which cannot say ahead how many members
// an object has: the object grows as they arrive.
TEST(JSONTreeSharing, ObjectsReadWithoutKnownSizeKeepEveryMember)
{
    QByteArray text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    text += "\"negativeZero\":-0}";
    const JSONValue value = JSONValue::parse(text);
    const Object& object = *value.ifObject();
    ASSERT_EQ(object.size(), 41);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(object.value(u"k"_qs + QString::number(i)), JSONValue(i)) << i;
    EXPECT_TRUE(std::signbit(*object.value(u"negativeZero"_qs).ifNumber()));
}

} // namespace
