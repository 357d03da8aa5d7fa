/*
 * Checks that the training home answer is decoded strictly, apart from its block list, which
 * leaves out unknown kinds. A bare answer from TrainingFixtures shows which parts may be absent;
 * the literals below are then added to make a full one. That full answer is the base for the
 * variations, each changing one member, and finally for a comparison that must notice a difference
 * deep inside.
 */
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include "DecodingTestSupport.h"
#include "Training/TrainingFixtures.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace Qt::StringLiterals;

namespace {

// The second block has an unknown kind, so a correct decode keeps one of the two.
const char* const all = R"({"kpis":[{"label":"Time","value":"3 h"}],"typeBars":[{"label":"Run","value":"2 h",
  "ratio":0.6,"color":"#f00"}],
  "cumulative":{"tab":{"id":"a","label":"A","footer":[],"legend":[],"xTicks":[],"zeroLine":false,"series":[],
    "yDomain":[0,1],"points":[]},"lines":[{"text":"Up","muted":false}]},
  "blocks":[{"kind":"line","text":"Kept"},{"kind":"hologram","text":"?"}]})";

// The inner head is a member of the outer object; the variations remove sport and this inner head
// separately.
const char* const latestHead =
    R"({"title":"Run","sport":"running","head":{"meta":"m","hero":[],"minor":[],"badges":[]}})";

} // namespace

TEST(TrainingHomeViewTest, DecodesStrictlyWithLenientBlocks)
{
    const JSONValue bare = TrainingFixtures::parsed(TrainingFixtures::home({}));
    const TrainingHomeView minimal = TrainingHomeView::decode(bare);
    // All five parts are optional and have to stay empty when the answer does not mention them.
    EXPECT_FALSE(minimal.latest || minimal.training || minimal.all || minimal.latestHead || minimal.empty);

    // Applied from the inside out: all first, then latestHead, then empty as an explicit null,
    // which must read like an absent member.
    const JSONValue full =
        withMember(withMember(withMember(bare, {u"all"_s}, json(all)), {u"latestHead"_s}, json(latestHead)),
                   {u"empty"_s}, JSONValue());
    const TrainingHomeView home = TrainingHomeView::decode(full);
    ASSERT_TRUE(home.all);
    ASSERT_EQ(home.all->blocks.size(), 1); // the unknown kind is left out
    ASSERT_TRUE(home.all->cumulative);
    EXPECT_EQ(home.latestHead->sport, u"running"_s);
    EXPECT_EQ(home.empty, std::nullopt);

    // Sport and cumulative may be missing, but a cumulative that is present needs its lines. The
    // lenient handling covers unknown kinds only: a line block without text, or a list entry
    // without amount, refuses the whole view.
    const Variation variations[] = {
        {"no heatmap", {u"heatmap"_s}, std::nullopt, false},
        {"null tabs", {u"tabs"_s}, JSONValue(), false},
        {"no list", {u"list"_s}, std::nullopt, false},
        {"no dayOf", {u"dayOf"_s}, std::nullopt, false},
        {"null firstByDay", {u"firstByDay"_s}, JSONValue(), false},
        {"head without sport", {u"latestHead"_s, u"sport"_s}, std::nullopt, true},
        {"head without head", {u"latestHead"_s, u"head"_s}, std::nullopt, false},
        {"all without cumulative", {u"all"_s, u"cumulative"_s}, std::nullopt, true},
        {"cumulative without lines", {u"all"_s, u"cumulative"_s, u"lines"_s}, std::nullopt, false},
        {"broken known block", {u"all"_s, u"blocks"_s}, json(R"([{"kind":"line"}])"), false},
        {"entry without amount", {u"list"_s}, json(R"([{"start":"a","date":"d","type":"t"}])"), false},
        {"listNote as number", {u"listNote"_s}, JSONValue(3.0), false},
    };
    for (const Variation& v : variations) {
        // Only DecodingError counts as a refusal; any other exception leaves the loop and fails
        // the test.
        bool readable = true;
        try {
            TrainingHomeView::decode(withMember(full, v.path, v.value));
        } catch (const DecodingError&) {
            readable = false;
        }
        EXPECT_EQ(readable, v.readable) << v.name;
    }

    // Changes one flag four levels down in a copy, so equality has to compare the nested parts by
    // value.
    TrainingHomeView muted = home;
    muted.all->cumulative->lines[0].muted = true;
    EXPECT_NE(muted, home);
}
