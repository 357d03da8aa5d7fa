/*
 * Covers the column side of a board: which columns are hidden, how wide they are, what a divider
 * drag resizes, how the layout is stored as JSON, and how columns and rows are placed and sorted.
 * Widths are limited when they are set, whereas reading stored JSON checks types but keeps the
 * values, and `normalized` is the separate step that drops unknown ids. Text is ordered by code
 * point throughout, which the JSON keys and the row sorting both depend on.
 */
#include "BramwickUICore/Board/CodePointOrder.h"
#include "BramwickUICore/Board/ColumnLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

using Target = ColumnLayout::ResizeTarget;

TEST(ColumnLayout, SetWidthClampsAndSnapsBackToTheStandardWidth)
{
    struct Case {
        double standard, wanted;
        std::optional<double> stored;
    };
    // The wanted width is first limited to 36..640 and then compared with the standard one. Less
    // than 0.5 away counts as standard and stores nothing: 100.4 is dropped, 100.5 is kept. With a
    // standard of 30 the limit comes first, so 30 becomes 36, is 6 away and is stored. NaN ends at
    // the lower limit.
    const Case cases[] = {
        {100, 20, 36},
        {100, 1000, 640},
        {100, 100.4, std::nullopt},
        {100, 100.5, 100.5},
        {100, 99.6, std::nullopt},
        {30, 30, 36},
        {30, 10, 36},
        {100, std::numeric_limits<double>::quiet_NaN(), 36},
    };
    for (const Case& c : cases) {
        // Starts with a stored 250, so the rows expecting nothing prove that the old entry is
        // removed and not merely left unwritten.
        ColumnLayout layout{{}, {{"day", 250}}};
        layout.setWidth("day", c.wanted, c.standard);
        EXPECT_EQ(layout.widths.contains("day") ? std::optional<double>(layout.widths.value("day")) : std::nullopt,
                  c.stored)
            << c.standard << " " << c.wanted;
    }
    // A stored width is read and returned as stored, unclamped.
    const auto read = ColumnLayout::fromJson(R"({"hidden":[],"widths":{"day":5}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width("day", 100), 5);
    EXPECT_EQ(read->width("other", 100), 100);
}

// A target is a column index and the sign applied to the drag. While no flexible column lies at or
// before the divider, the column on its left grows with the drag (+1). Otherwise the fixed column
// on its right changes the opposite way (-1), because the flexible one absorbs the difference: `b`
// at 1 gives column 2 although column 1 is fixed. No target results when that right neighbour is
// flexible, or when there is no divider at the index.
TEST(ColumnLayout, DividerDragsResizeTheRightColumn)
{
    struct Case {
        QList<bool> fixed;
        qsizetype left;
        std::optional<Target> target;
    };
    const QList<bool> a = {true, true, false, true};
    const QList<bool> b = {false, true, true};
    const QList<bool> c = {true, false, false};
    const Case cases[] = {
        {a, 0, Target{0, 1}},  {a, 1, Target{1, 1}},  {a, 2, Target{3, -1}}, {a, 3, std::nullopt},
        {b, 0, Target{1, -1}}, {b, 1, Target{2, -1}}, {c, 0, Target{0, 1}},  {c, 1, std::nullopt},
        {a, -1, std::nullopt}, {{}, 0, std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ColumnLayout::resizeTarget(k.left, k.fixed), k.target) << k.left;
}

TEST(ColumnLayout, ToggleAndNormalizedKeepTheLockedColumnShown)
{
    ColumnLayout layout;
    // The second argument names the locked column, which `toggle` refuses to hide.
    layout.toggle("a", QString("a"));
    EXPECT_TRUE(layout.hidden.isEmpty());
    layout.hidden = {"b", "x", "b", "a"};
    layout.widths = {{"x", 80}, {"b", 90}};
    // Unknown "x", the repeated "b" and the locked "a" leave the hidden list, and the width of "x"
    // goes too. The result is a new value; `layout` itself still holds the untidied lists for the
    // next steps.
    EXPECT_EQ(layout.normalized({"a", "b"}, QString("a")), (ColumnLayout{{"b"}, {{"b", 90}}}));
    layout.toggle("b", std::nullopt);
    // Showing a column removes its first entry from the hidden list, so the second "b" is still
    // there.
    EXPECT_EQ(layout.hidden, (QStringList{"x", "b", "a"}));
    // Showing the locked column is allowed.
    layout.toggle("a", QString("a"));
    EXPECT_EQ(layout.hidden, (QStringList{"x", "b"}));
}

TEST(ColumnLayout, JsonIsSortedAndEmptyForTheDefault)
{
    EXPECT_EQ(ColumnLayout{}.json(), QByteArray());
    // Reading needs both keys with the right element types; a missing key, a number among the
    // hidden ids or a width given as a string rejects the whole text.
    EXPECT_FALSE(ColumnLayout::fromJson(""));
    EXPECT_FALSE(ColumnLayout::fromJson("{}"));
    EXPECT_FALSE(ColumnLayout::fromJson(R"({"hidden":[]})"));
    EXPECT_FALSE(ColumnLayout::fromJson(R"({"hidden":[1],"widths":{}})"));
    EXPECT_FALSE(ColumnLayout::fromJson(R"({"hidden":[],"widths":{"a":"1"}})"));
    EXPECT_FALSE(ColumnLayout::fromJson("not json"));
    // Hidden ids keep their own order, but width keys are sorted by code point. U+FF21 therefore
    // comes before U+1F600, although the emoji starts with the smaller UTF-16 unit D83D.
    const ColumnLayout layout{
        {"z", "a\"q"},
        {{"b", 100.5}, {"a", 36}, {QString::fromUcs4(U"\U0001F600"), 50}, {QString::fromUcs4(U"\uFF21"), 60}}};
    const QByteArray text = layout.json();
    EXPECT_EQ(text, QString::fromUcs4(U"{\"hidden\":[\"z\",\"a\\\"q\"],\"widths\":{\"a\":36,\"b\":100.5,"
                                      U"\"\uFF21\":60,\"\U0001F600\":50}}")
                        .toUtf8());
    EXPECT_EQ(ColumnLayout::fromJson(text), layout);
    // Key order does not matter, unknown keys are ignored and duplicates survive, since tidying is
    // left to `normalized`.
    EXPECT_EQ(ColumnLayout::fromJson(R"({"widths":{},"extra":1,"hidden":["a","a"]})"), (ColumnLayout{{"a", "a"}, {}}));
}

TEST(CodePointOrder, ComparesComposedCodePointsNotUtf16Units)
{
    const QString privateUse = QString::fromUcs4(U"\uE000");
    const QString astral = QString::fromUcs4(U"\U0001F600");
    EXPECT_TRUE(codePointLess(privateUse, astral));
    EXPECT_FALSE(codePointLess(astral, privateUse));
    EXPECT_TRUE(QString::compare(astral, privateUse) < 0) << "the UTF-16 order this avoids";
    // "é" composed and decomposed are one key.
    EXPECT_EQ(codePointKey(QString::fromUcs4(U"e\u0301")), codePointKey(QString::fromUcs4(U"\u00E9")));
    // Upper case sorts first (0x42 before 0x61); there is no case folding.
    EXPECT_TRUE(codePointLess("B", "a"));
}

} // namespace

#include "BramwickUICore/Board/ColumnFrames.h"
#include "BramwickUICore/Board/SortKey.h"

namespace {

TEST(ColumnFrames, FlexibleColumnsShareTheRest)
{
    using Frame = ColumnFrames::Frame;
    // Columns start 6 from the edge with 12 between them. The fixed ones use 180, the edges 12 and
    // the three gaps 36, so 272 of the 500 remain and the two flexible columns get 136 each. The
    // last one ends at 494, again 6 from the edge.
    EXPECT_EQ(ColumnFrames::frames(500, {100, std::nullopt, 80, std::nullopt}),
              (QList<Frame>{{6, 100}, {118, 136}, {266, 80}, {358, 136}}));
    // Too narrow: flexible columns get nothing, fixed ones keep their width.
    EXPECT_EQ(ColumnFrames::frames(50, {100, std::nullopt}), (QList<Frame>{{6, 100}, {118, 0}}));
    EXPECT_TRUE(ColumnFrames::frames(500, {}).isEmpty());
}

TEST(RowOrder, EqualKeysKeepTheCallersOrderBothWays)
{
    const QList<SortKey> keys = {SortKey::number(2), SortKey::number(1), SortKey::number(2), SortKey::number(1),
                                 SortKey::number(std::numeric_limits<double>::quiet_NaN())};
    EXPECT_EQ(RowOrder::sorted(keys, true), (QList<int>{1, 3, 0, 2, 4}));
    // Descending is not the ascending list reversed, which would give 4, 2, 0, 3, 1. The keys swap
    // places but equal ones keep their original order. NaN ranks above the numbers, so it is last
    // going up and first going down.
    EXPECT_EQ(RowOrder::sorted(keys, false), (QList<int>{4, 0, 2, 1, 3}));
    const QList<SortKey> texts = {SortKey::text(QString::fromUcs4(U"\U0001F600")),
                                  SortKey::text(QString::fromUcs4(U"\uE000")), SortKey::text("b"), SortKey::text("B")};
    EXPECT_EQ(RowOrder::sorted(texts, true), (QList<int>{3, 2, 1, 0}));
    EXPECT_TRUE(RowOrder::sorted({}, true).isEmpty());
}

} // namespace
