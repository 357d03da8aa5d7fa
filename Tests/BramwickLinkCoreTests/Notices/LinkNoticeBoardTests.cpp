/*
 * Walks notices through their life on the board: offered, claimed by a session or handed to the
 * system, closed and in the end forgotten. Time is passed in as plain milliseconds, so the tests
 * can step onto a deadline and one past it. expire only lists notices whose offer or lease has run
 * out and leaves them unchanged, while sweep closes those past their own expiry time and removes
 * old closed ones. A notice remembers that it was shown until it is removed.
 */
#include "BramwickLinkCore/Notices/LinkNoticeBoard.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

LinkNoticeEntry entry(const QString& id, LinkNoticePhase phase = LinkNoticePhase::offered(),
                      std::optional<qint64> expiresAt = std::nullopt)
{
    return {{id,
             QStringLiteral("k"), QStringLiteral("t"), QString(), {}, std::nullopt, expiresAt},
             std::nullopt,
             LinkNoticeFallback::immediate,
             std::move(phase),
             std::nullopt};
}

QStringList ids(const QList<LinkNoticeEntry>& entries)
{
    QStringList out;
    for (const LinkNoticeEntry& e : entries)
        out.append(e.id());
    return out;
}

TEST(LinkNoticeBoard, AnEmptyBoardIsIdle)
{
    const LinkNoticeBoard board({}, 0);
    EXPECT_TRUE(board.isIdle());
    EXPECT_FALSE(board.hasOffered());
    EXPECT_FALSE(board.lumoAlive(0));
}

TEST(LinkNoticeBoard, OffersRunOutAfterTheirWindow)
{
    LinkNoticeBoard board({}, 0);
    EXPECT_TRUE(board.offer(entry("a"), 1000));
    EXPECT_TRUE(board.hasOffered());
    EXPECT_FALSE(board.isIdle());
    // An offer holds for 15 seconds with the bound included: made at 1000, it is still good at
    // 16000.
    EXPECT_TRUE(board.expire(16000).isEmpty());
    EXPECT_EQ(ids(board.expire(16001)), QStringList{"a"});
}

TEST(LinkNoticeBoard, AnOpenNoticeCannotBeOfferedAgain)
{
    for (const auto& phase : {LinkNoticePhase::offered(), LinkNoticePhase::atLumo("s"), LinkNoticePhase::system()}) {
        LinkNoticeBoard board({entry("a", phase)}, 0);
        const LinkNoticeBoard before = board;
        EXPECT_FALSE(board.offer(entry("a"), 5));
        EXPECT_EQ(board, before);
    }
}

TEST(LinkNoticeBoard, AClosedNoticeIsReplacedInPlaceAndRemembersItWasShown)
{
    LinkNoticeBoard board({}, 0);
    board.offer(entry("a"), 0);
    board.offer(entry("b"), 0);
    board.claim("a", "s", 10);
    board.close("a", 500);
    LinkNoticeEntry again = entry("a");
    // A closing time brought in by the new entry must not survive the offer.
    again.closedAt = 7;
    EXPECT_TRUE(board.offer(again, 20));
    EXPECT_EQ(ids(board.entries()), (QStringList{"a", "b"}));
    EXPECT_EQ(board.entry("a")->phase, LinkNoticePhase::offered());
    EXPECT_FALSE(board.entry("a")->closedAt);
    // The claim is granted, but the second value is false because the notice was already shown
    // before it closed.
    EXPECT_EQ(board.claim("a", "s", 30), (LinkNoticeClaim{true, false}));
}

TEST(LinkNoticeBoard, ClaimsPassToTheLastClaimer)
{
    LinkNoticeBoard board({entry("sys", LinkNoticePhase::system()), entry("done", LinkNoticePhase::closed())}, 0);
    const LinkNoticeBoard before = board;
    EXPECT_EQ(board.claim("none", "s", 1), (LinkNoticeClaim{false, false}));
    EXPECT_EQ(board.claim("sys", "s", 1), (LinkNoticeClaim{false, false}));
    EXPECT_EQ(board.claim("done", "s", 1), (LinkNoticeClaim{false, false}));
    EXPECT_EQ(board, before);

    board.offer(entry("a"), 0);
    EXPECT_EQ(board.claim("a", "s1", 5), (LinkNoticeClaim{true, true}));
    EXPECT_EQ(board.claim("a", "s1", 6), (LinkNoticeClaim{true, false}));
    // Another session may take over without a release by the first, and it is not a first showing
    // any more.
    EXPECT_EQ(board.claim("a", "s2", 7), (LinkNoticeClaim{true, false}));
    EXPECT_EQ(board.entry("a")->phase, LinkNoticePhase::atLumo("s2"));
}

TEST(LinkNoticeBoard, LeasesLastSixtySecondsAfterTheLastSignOfLife)
{
    LinkNoticeBoard board({}, 0);
    board.offer(entry("a"), 0);
    board.claim("a", "s", 5000);
    EXPECT_TRUE(board.lumoAlive(65000));
    EXPECT_FALSE(board.lumoAlive(65001));
    EXPECT_TRUE(board.expire(65000).isEmpty());
    EXPECT_EQ(ids(board.expire(65001)), QStringList{"a"});
    // expire changed nothing, so a heartbeat can still renew a lease that has run out. It returns
    // what the session holds, and the new 60 seconds count from 65001.
    EXPECT_EQ(ids(board.heartbeat("s", 65001)), QStringList{"a"});
    EXPECT_TRUE(board.expire(70000).isEmpty());

    // A release ends the lease at once, yet the notice stays with the session in name until
    // someone acts on the expired entry.
    EXPECT_EQ(ids(board.release("s")), QStringList{"a"});
    EXPECT_EQ(ids(board.expire(70001)), QStringList{"a"});
    EXPECT_EQ(board.entry("a")->phase, LinkNoticePhase::atLumo("s"));
    EXPECT_TRUE(board.release("other").isEmpty());
}

TEST(LinkNoticeBoard, HandingToTheSystemAndClosing)
{
    LinkNoticeBoard board({}, 0);
    board.offer(entry("claimed"), 0);
    board.offer(entry("fresh"), 0);
    board.claim("claimed", "s", 1);
    // The answer has three states: false for a notice a session had claimed, true for one not
    // shown yet, and none for one that is absent or already closed.
    EXPECT_EQ(board.shownAsSystem("claimed"), false);
    EXPECT_EQ(board.shownAsSystem("fresh"), true);
    EXPECT_EQ(board.shownAsSystem("absent"), std::nullopt);
    // Both notices are still open, but with the system in charge the board has no deadline left to
    // watch.
    EXPECT_TRUE(board.isIdle());

    board.close("fresh", 100);
    board.close("fresh", 200);
    EXPECT_EQ(board.entry("fresh")->closedAt, 100);
    EXPECT_EQ(board.shownAsSystem("fresh"), std::nullopt);
    EXPECT_FALSE(board.isOpen("fresh"));
    EXPECT_TRUE(board.isOpen("claimed"));
    EXPECT_TRUE(board.expire(1000000).isEmpty());
}

TEST(LinkNoticeBoard, SweepExpiresThenForgetsAfterSevenDays)
{
    LinkNoticeBoard board({entry("exp", LinkNoticePhase::offered(), 1000),
                           entry("sys", LinkNoticePhase::system(), 1000),
                           entry("later", LinkNoticePhase::offered(), 2000)},
                          0);
    EXPECT_EQ(board.sweep(1000), (QList<QString>{"exp", "sys"}));
    EXPECT_EQ(board.entry("exp")->closedAt, 1000);
    EXPECT_EQ(ids(board.expire(100000)), QStringList{"later"});

    // Closed at 1000, the first two are exactly at the keeping time and stay; one millisecond more
    // removes them. "later" is closed by this very sweep, so its own keeping time starts here.
    EXPECT_EQ(board.sweep(1000 + LinkNoticeBoard::keepClosedMs), QList<QString>{"later"});
    EXPECT_EQ(board.entries().size(), 3);
    board.sweep(1001 + LinkNoticeBoard::keepClosedMs);
    EXPECT_EQ(ids(board.entries()), QStringList{"later"});
}

TEST(LinkNoticeBoard, ForgettingClearsTheShownMark)
{
    LinkNoticeBoard board({}, 0);
    board.offer(entry("a"), 0);
    board.claim("a", "s", 1);
    board.close("a", 0);
    board.sweep(LinkNoticeBoard::keepClosedMs + 1);
    EXPECT_TRUE(board.entries().isEmpty());
    board.offer(entry("a"), 2);
    // The shown mark went with the removed entry, so this counts as a first showing again.
    EXPECT_EQ(board.claim("a", "s", 3), (LinkNoticeClaim{true, true}));
}

TEST(LinkNoticeBoard, RebuildingFromTheFile)
{
    LinkNoticeBoard board(
        {entry("o"), entry("held", LinkNoticePhase::atLumo("S")), entry("c", LinkNoticePhase::closed())}, 0);
    // After a rebuild both the offered and the held notice get 60 seconds from the load, not the
    // 15 seconds of a fresh offer.
    EXPECT_TRUE(board.expire(60000).isEmpty());
    EXPECT_EQ(ids(board.expire(60001)), (QStringList{"o", "held"}));
    // A notice loaded as held counts as shown.
    EXPECT_EQ(board.claim("held", "S", 1), (LinkNoticeClaim{true, false}));

    // This closed entry came without a closing time. The sweep gives it the current one, so that
    // its keeping time can start, and does not remove it.
    board.sweep(5000);
    EXPECT_EQ(board.entry("c")->closedAt, 5000);
    EXPECT_EQ(board.entries().size(), 3);
    EXPECT_EQ(ids(board.waiting([](const LinkNoticeEntry& e) { return e.id() == "o"; })), QStringList{"o"});
}

} // namespace
