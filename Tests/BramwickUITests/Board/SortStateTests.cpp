/*
 * Checks how a sort state is read from and written to its column:direction text, and which state
 * follows when a column is tapped.
 */
#include "BramwickUI/Board/SortState.h"

#include <gtest/gtest.h>

using BramwickUI::SortState;

namespace {

TEST(SortState, ReadsItsTextForm)
{
    const std::pair<const char*, std::optional<SortState>> cases[] = {
        {"day:asc", SortState{"day", true}},
        {"day:ASC", SortState{"day", false}},
        {"day:desc", SortState{"day", false}},
        {"day", std::nullopt},
        {"", std::nullopt},
        {"a:b:c", std::nullopt},
        {"a::asc", SortState{"a", true}},
        {":asc", std::nullopt},
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(SortState::fromRaw(text), state) << text;
    EXPECT_EQ(SortState({"day", false}).raw(), "day:desc");
    EXPECT_EQ(SortState::fromRaw(SortState{"steps", true}.raw()), (SortState{"steps", true}));
    // Written out, the id a:b leads to a text with three filled parts, like a:b:c above, and such
    // a text reads as nothing. A column id that holds a colon therefore does not survive the round
    // trip.
    EXPECT_NE(SortState::fromRaw(SortState{"a:b", true}.raw()), (SortState{"a:b", true}));
}

TEST(SortState, TappedFlipsTheCurrentColumnAndStartsOthersByKind)
{
    const SortState current{"day", true};
    EXPECT_EQ(current.tapped("day", false), (SortState{"day", false}));
    EXPECT_EQ(SortState({"day", false}).tapped("day", true), (SortState{"day", true}));
    EXPECT_EQ(current.tapped("name", false), (SortState{"name", true}));
    // The flag matters just for a column that is not the current one: true starts it descending,
    // false ascending.
    EXPECT_EQ(current.tapped("steps", true), (SortState{"steps", false}));
}

} // namespace
