/*
 * Uses QList as the model for OneInPlaceList: for none to three strings, lists made by appending,
 * converting and decoding must agree with the QList and with one another. Both tests are
 * parameterized over bothSources, and JSON that does not describe a list of strings must be
 * refused with DecodingError.
 */
#include "BothSources.h"

#include "DodiZavudiKit/Foundation/OneInPlaceList.h"

#include <gtest/gtest.h>

#include <utility>

using namespace DodiZavudiKit;
using namespace BothSources;
using namespace Qt::StringLiterals;

namespace {

QList<QString> heldElements(const OneInPlaceList<QString>& list) { return QList<QString>(list.begin(), list.end()); }

// Built by appending, converted from a QList or decoded, a list holds the same elements in order and
// equals every other list of them, whether it keeps its element in place or not.
class OneInPlaceListTest : public BothSourcesTest {};

TEST_P(OneInPlaceListTest, HoldsWhatAQListWouldHold)
{
    const QList<QList<QString>> cases{{}, {u"a"_s}, {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s, u"c"_s}};
    for (const QList<QString>& expected : cases) {
        SCOPED_TRACE(expected.join(u',').toStdString());
        OneInPlaceList<QString> appended;
        for (const QString& element : expected)
            appended.append(element);
        const OneInPlaceList<QString> converted(expected);
        QByteArray json = "[";
        // The text is longer than the opening bracket once an element is in, so the comma comes
        // before the second and later ones: a and b give ["a","b".
        for (const QString& element : expected)
            json += (json.size() > 1 ? ",\"" : "\"") + element.toUtf8() + "\"";
        const OneInPlaceList<QString> decodedList = decoded<OneInPlaceList<QString>>(json + "]");
        // The braces need one common pointer type, and as_const makes the first pointer const like
        // the other two.
        for (const OneInPlaceList<QString>* list : {&std::as_const(appended), &converted, &decodedList}) {
            EXPECT_EQ(heldElements(*list), expected);
            EXPECT_EQ(list->size(), expected.size());
            EXPECT_EQ(list->isEmpty(), expected.isEmpty());
            EXPECT_EQ(*list, converted);
        }
        if (!expected.isEmpty()) {
            EXPECT_EQ(appended[expected.size() - 1], expected.last());
        }
        // Clearing a copy leaves the appended list filled for the last check.
        OneInPlaceList<QString> cleared = appended;
        cleared.clear();
        EXPECT_EQ(cleared, OneInPlaceList<QString>());
        EXPECT_EQ(appended == OneInPlaceList<QString>(), expected.isEmpty());
    }
}

TEST_P(OneInPlaceListTest, RefusesWhatAQListRefuses)
{
    EXPECT_THROW(decoded<OneInPlaceList<QString>>("{}"), DecodingError);
    EXPECT_THROW(decoded<OneInPlaceList<QString>>("[1]"), DecodingError);
    // The first element is good, so the refusal must also work after part of the list has been
    // read.
    EXPECT_THROW(decoded<OneInPlaceList<QString>>(R"(["a",1])"), DecodingError);
}

INSTANTIATE_TEST_SUITE_P(Sources, OneInPlaceListTest, bothSources, sourceName);

} // namespace
