/*
 * Covers the saved arrangement of a board's tiles: their order, the hidden ids and the optional
 * maps of spans and heights. Stored JSON is checked for types but not tidied, so `normalized`
 * reconciles it with the ids that exist now, and the setters limit the sizes passed to them. A map
 * that is absent differs from an empty one, both in comparison and in the JSON text.
 */
#include "BramwickUICore/Board/TileLayout.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

using Spans = QMap<QString, qint64>;
using Heights = QMap<QString, double>;

TEST(TileLayout, NormalizedReconcilesWithTheKnownIdsAndIsIdempotent)
{
    const TileLayout stored{{"b", "a", "x", "b"}, {"x", "a"}, Spans{{"a", 2}, {"x", 3}}, Heights{{"x", 200}}};
    const QStringList ids = {"a", "n", "b", "m"};
    const TileLayout once = stored.normalized(ids, {"m"});
    // Unknown "x" and the second "b" are dropped, leaving b, a. New ids go right after their
    // predecessor in `ids`: n follows a and m follows b, which gives b, m, a, n. The new "m" is
    // hidden because the second argument lists it, and hidden ids follow the tile order. Heights
    // held nothing but "x", so the map becomes absent.
    EXPECT_EQ(once, (TileLayout{{"b", "m", "a", "n"}, {"m", "a"}, Spans{{"a", 2}}, std::nullopt}));
    EXPECT_EQ(once.normalized(ids, {"m"}), once);

    EXPECT_EQ(stored.normalized({}, {}), TileLayout{});
    const TileLayout matching{{"a", "b"}, {"b"}, std::nullopt, Heights{{"a", 120}}};
    // The second argument decides for new ids alone: "a" is already in the order, so it stays
    // visible although it is listed there.
    EXPECT_EQ(matching.normalized({"a", "b"}, {"a"}), matching);
    // An id listed twice in ids is placed once.
    EXPECT_EQ(TileLayout{}.normalized({"a", "a", "b"}, {}).order, (QStringList{"a", "b"}));
}

TEST(TileLayout, StandardKeepsOnlyKnownHiddenIds)
{
    // Unknown "z" is dropped but the repeated "b" is kept, as no duplicates are removed here.
    EXPECT_EQ(TileLayout::standard({"a", "b"}, {"z", "b", "b"}), (TileLayout{{"a", "b"}, {"b", "b"}, {}, {}}));
}

TEST(TileLayout, SizesAreClampedAndEmptyMapsBecomeAbsent)
{
    TileLayout layout{{"a", "b"}, {}, {}, {}};
    layout.setSpan("a", 0);
    EXPECT_EQ(layout.span("a"), 1);
    layout.setSpan("a", -3);
    EXPECT_EQ(layout.span("a"), 1);
    layout.setHeight("a", 0);
    EXPECT_EQ(layout.height("a"), 100);
    layout.setHeight("b", 233);
    EXPECT_EQ(layout.height("b"), 240);
    layout.setSpan("a", std::nullopt);
    // "a" held the last span, so removing it drops the whole map and the JSON has no "spans" key.
    EXPECT_FALSE(layout.spans.has_value());
    EXPECT_FALSE(layout.json().contains("spans"));
    layout.resetSize("a");
    layout.resetSize("b");
    // "a" had 100 and "b" 240, so the map goes once both have been reset.
    EXPECT_FALSE(layout.heights.has_value());
    // An absent map is not an empty one.
    EXPECT_NE(layout, (TileLayout{{"a", "b"}, {}, Spans{}, {}}));
}

TEST(TileLayout, ToggleAndVisible)
{
    TileLayout layout{{"a", "b"}, {"gone"}, {}, {}};
    // An id that is neither in the order nor hidden is ignored. "gone" is also missing from the
    // order, but it is hidden already and can therefore still be removed.
    layout.toggle("nobody");
    EXPECT_EQ(layout.hidden, QStringList{"gone"});
    layout.toggle("gone");
    EXPECT_TRUE(layout.hidden.isEmpty());
    layout.toggle("b");
    EXPECT_EQ(layout.hidden, QStringList{"b"});
    // Written straight into the list, since `toggle` would refuse an unknown id. `visible` starts
    // from the order, so such a leftover has no effect on it.
    layout.hidden.append("ghost");
    EXPECT_EQ(layout.visible(), QStringList{"a"});
    EXPECT_TRUE(layout.isHidden("b"));
}

TEST(TileLayout, Moves)
{
    struct Case {
        const char* name;
        std::function<void(TileLayout&)> change;
        QStringList order;
    };
    // `move` places a tile after its target when going forward and before it when going back.
    // `moveBy` stops at the ends, so -5 from index 2 lands at 0. Adding the largest qint64 to
    // index 1 would overflow, which is why the step must be limited before the sum is formed.
    const Case cases[] = {
        {"forward lands after the target", [](TileLayout& l) { l.move("a", "c"); }, {"b", "c", "a", "d"}},
        {"backward lands before it", [](TileLayout& l) { l.move("d", "b"); }, {"a", "d", "b", "c"}},
        {"onto itself", [](TileLayout& l) { l.move("b", "b"); }, {"a", "b", "c", "d"}},
        {"unknown id", [](TileLayout& l) { l.move("z", "b"); }, {"a", "b", "c", "d"}},
        {"unknown target", [](TileLayout& l) { l.move("b", "z"); }, {"a", "b", "c", "d"}},
        {"by -5 from index 2", [](TileLayout& l) { l.moveBy("c", -5); }, {"c", "a", "b", "d"}},
        {"past the end", [](TileLayout& l) { l.moveBy("d", 1); }, {"a", "b", "c", "d"}},
        {"before the start", [](TileLayout& l) { l.moveBy("a", -1); }, {"a", "b", "c", "d"}},
        {"one later", [](TileLayout& l) { l.moveBy("a", 1); }, {"b", "a", "c", "d"}},
        {"huge step cannot overflow",
         [](TileLayout& l) { l.moveBy("b", std::numeric_limits<qint64>::max()); },
         {"a", "c", "d", "b"}},
        {"huge negative step",
         [](TileLayout& l) { l.moveBy("c", std::numeric_limits<qint64>::min()); },
         {"c", "a", "b", "d"}},
        {"unknown by", [](TileLayout& l) { l.moveBy("z", 1); }, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        TileLayout layout{{"a", "b", "c", "d"}, {}, {}, {}};
        c.change(layout);
        EXPECT_EQ(layout.order, c.order) << c.name;
    }
}

TEST(TileLayout, JsonRoundTripsAndKeepsAbsentApartFromEmpty)
{
    // The second and third layouts form the pair that matters: absent maps have to come back
    // absent and empty maps empty.
    const TileLayout layouts[] = {
        {{"a", "b"}, {"b"}, Spans{{"a", 2}}, std::nullopt},
        {{}, {}, std::nullopt, std::nullopt},
        {{"a"}, {}, Spans{}, Heights{}},
        {{"ä", "a"}, {"a", "a"}, std::nullopt, Heights{{"ä", 150.5}}},
    };
    for (const TileLayout& layout : layouts)
        EXPECT_EQ(TileLayout::fromJson(layout.json()), layout) << layout.json().toStdString();
    const QByteArray example = TileLayout{{"a", "b"}, {"b"}, Spans{{"a", 2}}, {}}.json();
    // Fixes the exact bytes: sorted keys, no whitespace, whole numbers without a fraction and no
    // key for the absent heights.
    EXPECT_EQ(example, R"({"hidden":["b"],"order":["a","b"],"spans":{"a":2}})");
}

TEST(TileLayout, JsonReadingRefusesWrongTypes)
{
    struct Case {
        const char* json;
        std::optional<TileLayout> layout;
    };
    // "order" and "hidden" are required, while null or missing size maps read as absent. Spans
    // must be whole numbers that fit a qint64, so 1.5 and 1e300 reject the whole text instead of
    // being rounded or cut.
    const Case cases[] = {
        {"", std::nullopt},
        {"[]", std::nullopt},
        {R"({"order":["a"]})", std::nullopt},
        {R"({"order":["a"],"hidden":[1]})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"spans":{"a":"2"}})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"spans":{"a":1.5}})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"spans":{"a":1e300}})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"spans":[]})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"heights":{"a":true}})", std::nullopt},
        {R"({"order":["a"],"hidden":[],"spans":null,"heights":null,"extra":1})", TileLayout{{"a"}, {}, {}, {}}},
        // Stored values arrive unnormalised.
        {R"({"order":["a","a"],"hidden":["z"],"spans":{"q":-4},"heights":{"a":7}})",
         TileLayout{{"a", "a"}, {"z"}, Spans{{"q", -4}}, Heights{{"a", 7}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileLayout::fromJson(c.json), c.layout) << c.json;
}

} // namespace
