/*
 * Pins down how day entries behave on their way through JSON, cleaning, ranking and clipping. The
 * tests build entries from small millisecond instants in UTC and compare whole values or just the
 * titles. Cleaning looks at one entry and either repairs it or gives nothing, while sanitizing
 * takes a list, limits its length and sorts it. The last test turns calendar days into intervals
 * of the type that clipping takes.
 */
#include "BramwickLinkCore/Day/LinkDayEntry.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

using EntryKind = LinkDayEntry::Kind;

QDateTime at(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

LinkDayEntry entry(qint64 start, std::optional<qint64> end, QString title = QStringLiteral("Nacht"))
{
    return {std::nullopt, at(start),   end ? std::optional(at(*end)) : std::nullopt, EntryKind::sleep, title,
            std::nullopt, std::nullopt};
}

QStringList titles(const QList<LinkDayEntry>& entries)
{
    QStringList out;
    for (const LinkDayEntry& e : entries)
        out.append(e.title);
    return out;
}

TEST(LinkDayEntry, WireFormIsExactAndRoundTrips)
{
    const LinkDayEntry full{QStringLiteral("n1"), at(1700000000000), at(1700003600000), EntryKind::sleep,
        QStringLiteral("Schlaf gut"),
                       QStringLiteral("7 h"), LinkOpenTarget{QStringLiteral("sleep"), QStringLiteral("2023-11-14")}};
    EXPECT_EQ(JSON::write(full.toJSON()).value(),
              QByteArray(R"({"detail":"7 h","end":1700003600000,"id":"n1","kind":"sleep",)"
                         R"("open":{"id":"2023-11-14","view":"sleep"},"start":1700000000000,"title":"Schlaf gut"})"));
    EXPECT_EQ(LinkDayEntry::fromJSON(full.toJSON()), full);
    // Missing optional fields are left out of the object and not written as null.
    EXPECT_EQ(JSON::write(entry(5, std::nullopt).toJSON()).value(),
              QByteArray(R"({"kind":"sleep","start":5,"title":"Nacht"})"));
}

TEST(LinkDayEntry, DecodingIsLenientOnlyWhereAllowed)
{
    const LinkDayEntry moment =
        LinkDayEntry::fromJSON(JSON::parse(R"({"start":5,"kind":"marker","title":"x","end":null,"more":1})"));
    EXPECT_FALSE(moment.end);
    EXPECT_EQ(moment.kind, EntryKind::marker);
    // Each text breaks one rule: unknown kind, fraction of a millisecond, start as text, no start,
    // target without an id, and 1e20, which is above the largest qint64 of about 9.2e18.
    for (const char* bad : {R"({"start":5,"kind":"walk","title":"x"})", R"({"start":5.5,"kind":"span","title":"x"})",
                            R"({"start":"5","kind":"span","title":"x"})", R"({"kind":"span","title":"x"})",
                            R"({"start":5,"kind":"span","title":"x","open":{"view":"v"}})",
                            R"({"start":1e20,"kind":"span","title":"x"})"})
        EXPECT_THROW(LinkDayEntry::fromJSON(JSON::parse(bad)), JSONDecodeError) << bad;
}

TEST(LinkDayEntry, InstantsBeyondTheWireRangeCannotBeWrittenOrSent)
{
    // About 9.46e15 ms, which still fits qint64. The cast must stand on the first factor, as
    // 300000 * 365 * 86400 is about 9.5e12 and would overflow int.
    const qint64 farFuture = qint64(300000) * 365 * 86400 * 1000;
    try {
        entry(farFuture, std::nullopt).toJSON();
        FAIL();
    } catch (const JSONEncodeError& error) {
        EXPECT_STREQ(error.what(), "start");
    }
    EXPECT_FALSE(LinkDayEntry::cleaned(entry(farFuture, std::nullopt)));
    EXPECT_FALSE(LinkDayEntry::cleaned(entry(0, farFuture)));
}

TEST(LinkDayEntry, CleaningCutsTextsAndDropsBrokenFields)
{
    EXPECT_TRUE(LinkDayEntry::cleaned(entry(10, 10)));
    EXPECT_FALSE(LinkDayEntry::cleaned(entry(10, 9)));
    EXPECT_FALSE(LinkDayEntry::cleaned(entry(10, 20, QStringLiteral(" \n "))));
    // The cut comes before the blank check: it leaves nothing but spaces of this title, so the
    // entry is dropped although text follows them.
    EXPECT_FALSE(LinkDayEntry::cleaned(entry(10, 20, QString(60, u' ') + u"late")));
    EXPECT_EQ(LinkDayEntry::cleaned(entry(10, 20, QStringLiteral(" a\nb ")))->title, " a b ");

    LinkDayEntry e = entry(10, 20);
    e.detail = QStringLiteral("\t");
    e.id = QStringLiteral("a\nb");
    e.open = LinkOpenTarget{QString(65, u'v'), QStringLiteral("x")};
    const auto clean = LinkDayEntry::cleaned(e);
    ASSERT_TRUE(clean);
    EXPECT_FALSE(clean->detail);
    EXPECT_FALSE(clean->id);
    EXPECT_FALSE(clean->open);
    // An id of 201 characters is dropped whole and not cut to the 200 that are allowed.
    e.id = QString(201, u'i');
    EXPECT_FALSE(LinkDayEntry::cleaned(e)->id);
    e.id = QString(200, u'i');
    EXPECT_TRUE(LinkDayEntry::cleaned(e)->id);
}

TEST(LinkDayEntry, SanitizedKeepsTheMostRelevantAndSortsByStart)
{
    const QDateTime now = at(1000);
    // Ended entries of falling length, one running, one moment.
    QList<LinkDayEntry> entries{entry(100, 400, "ended-300"), entry(50, 150, "ended-100"), entry(900, 2000, "running"),
                                entry(200, std::nullopt, "moment"), entry(60, 160, "ended-100-later")};
    EXPECT_EQ(titles(LinkDayEntry::sanitized(entries, now, 5)),
              (QStringList{"ended-100", "ended-100-later", "ended-300", "moment", "running"}));
    // The running entry stays, then the longest ended one; of the two that lasted 100 ms, the one
    // starting at 50 beats the one at 60. The moment ranks last, so it is missing at a limit of 4
    // as well.
    EXPECT_EQ(titles(LinkDayEntry::sanitized(entries, now, 3)), (QStringList{"ended-100", "ended-300", "running"}));
    EXPECT_EQ(titles(LinkDayEntry::sanitized(entries, now, 4)),
              (QStringList{"ended-100", "ended-100-later", "ended-300", "running"}));
    EXPECT_TRUE(LinkDayEntry::sanitized(entries, now, 0).isEmpty());
    EXPECT_TRUE(LinkDayEntry::sanitized(entries, now, -1).isEmpty());
    // On equal starts the input order holds, even though the second entry is longer.
    EXPECT_EQ(titles(LinkDayEntry::sanitized({entry(5, 6, "first"), entry(5, 9, "second")}, now, 200)),
              (QStringList{"first", "second"}));
}

TEST(LinkDayEntry, SanitizedDropsTheLeastRelevantOfTwoHundredAndOne)
{
    QList<LinkDayEntry> entries;
    // Entry 150 lasts 1 ms and the others 5 ms. They have all ended by 100000, so length alone
    // decides which one goes.
    for (int i = 0; i < 201; ++i)
        entries.append(entry(i * 10, i * 10 + (i == 150 ? 1 : 5), QString::number(i)));
    const QStringList kept = titles(LinkDayEntry::sanitized(entries, at(100000), LinkDayEntry::maxEntries));
    EXPECT_EQ(kept.size(), 200);
    EXPECT_FALSE(kept.contains("150"));
}

TEST(LinkDayEntry, SiblingFormAndClipping)
{
    LinkDayEntry e{QStringLiteral("id"), at(100), at(300), EntryKind::sleep,
        QStringLiteral("Privat"), QStringLiteral("d"), LinkOpenTarget{QStringLiteral("v"), QStringLiteral("i")}};
    // Nothing personal goes along: id, detail and target are cleared, and the title gives way to
    // the fixed word for the kind.
    EXPECT_EQ(e.forSibling(), (LinkDayEntry{std::nullopt, at(100), at(300), EntryKind::sleep,
                                            QStringLiteral("Schlaf"), std::nullopt, std::nullopt}));
    EXPECT_EQ(siblingTitle(EntryKind::payment), "Abbuchung");

    const DateInterval day{at(200), at(1000)};
    EXPECT_EQ(e.clipped(day)->start, at(200));
    EXPECT_EQ(e.clipped(day)->end, at(300));
    // The end is exclusive: an entry over at 300 does not touch an interval starting at 300. In
    // the same way a moment on the day's first instant belongs to it, one on its closing bound
    // does not.
    EXPECT_FALSE(e.clipped({at(300), at(400)}));
    EXPECT_TRUE(entry(200, std::nullopt).clipped(day));
    EXPECT_FALSE(entry(1000, 1000).clipped(day));
}

TEST(LinkDay, IntervalsFollowTheLocalCalendar)
{
    const QTimeZone zurich("Europe/Zurich");
    // In UTC this is still 23:05 on 9 March, so counting days there would give 8 March as
    // yesterday.
    const QDateTime justAfterMidnight(QDate(2026, 3, 10), QTime(0, 5), zurich);
    const DateInterval yesterday = interval(LinkDay::yesterday, justAfterMidnight, zurich);
    EXPECT_EQ(yesterday.start, QDateTime(QDate(2026, 3, 9), QTime(0, 0), zurich));
    EXPECT_EQ(yesterday.end, QDateTime(QDate(2026, 3, 10), QTime(0, 0), zurich));

    // The clocks change on these two days, so the end must be the next local midnight and not the
    // start plus 24 hours.
    const DateInterval spring = interval(LinkDay::today, QDateTime(QDate(2026, 3, 29), QTime(12, 0), zurich), zurich);
    EXPECT_EQ(spring.start.secsTo(spring.end), 23 * 3600);
    const DateInterval autumn = interval(LinkDay::today, QDateTime(QDate(2026, 10, 25), QTime(12, 0), zurich), zurich);
    EXPECT_EQ(autumn.start.secsTo(autumn.end), 25 * 3600);

    EXPECT_EQ(fromRaw<LinkDay>("yesterday"), LinkDay::yesterday);
    EXPECT_EQ(fromRaw<LinkDay>("Today"), std::nullopt);
}

} // namespace
