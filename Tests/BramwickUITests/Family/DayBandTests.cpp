/*
 * Drives the day band widget through its slim, expanded and yesterday states and saves pictures of
 * them. The fixture gives each test a band with a fixed current time and the same six entries, and
 * the tests then send pointer events to the band, its pieces or its day buttons. Results are read
 * from the band's geometry, tip and signals. Pieces are addressed by their index in the entry
 * list, so the order of that list matters to several tests.
 */
#include "BramwickUI/Family/DayBand.h"
#include "BramwickUI/Family/DayBandControls.h"
#include "BramwickUICore/Family/DayBandLayout.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "TestSupport/Zurich.h"

#include <QSignalSpy>
#include <QVBoxLayout>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;
using BramwickUICore::DayBandKind;
using BramwickUICore::LinkDayChoice;
namespace Layout = BramwickUICore::DayBandLayout;

namespace {

// Pinned to 10 June 2026 in Zurich, so positions along the band do not move with the real date.
QDateTime todayAt(int hour, int minute = 0) { return QDateTime(QDate(2026, 6, 10), QTime(hour, minute), zurich); }

DayBandEntry bandEntry(FamilyApp app, DayBandKind kind, QString title, QDateTime start,
                       std::optional<QDateTime> end = std::nullopt)
{
    return {std::nullopt, app, kind, start, end, title, std::nullopt, std::nullopt};
}

// Five apps' day: this app's sleep, a sibling's meeting with a marker on it, a recording and a payment.
QList<DayBandEntry> fiveApps()
{
    // The tests rely on these positions: index 1 is the meeting and index 4 the payment. A new
    // entry belongs at the end, or those indices must change too.
    return {
        bandEntry(FamilyApp::dodiZavudi, DayBandKind::sleep, "Schlaf", todayAt(0), todayAt(6, 40)),
        bandEntry(FamilyApp::horalind, DayBandKind::meeting, "Sitzung", todayAt(9), todayAt(10, 30)),
        bandEntry(FamilyApp::fennow, DayBandKind::marker, "Markierung", todayAt(9, 45)),
        bandEntry(FamilyApp::backTrail, DayBandKind::recording, "Lauf", todayAt(7, 10), todayAt(8, 5)),
        bandEntry(FamilyApp::ledra, DayBandKind::payment, "Kaffee", todayAt(12, 15)),
        bandEntry(FamilyApp::fennow, DayBandKind::span, "Fokus", todayAt(13), todayAt(15, 30)),
    };
}

// The window owns the band, so the raw pointer needs no delete and stays valid for the whole test.
class DayBandTest : public KitTest::KitFixture {
protected:
    QWidget window;
    DayBand* band = nullptr;

    void SetUp() override
    {
        KitTest::KitFixture::SetUp();
        window.resize(900, 120);
        band = new DayBand(DayBandStrings::german(), zurich, &window);
        // No layout manages the band, so its width is set by hand while the height stays the one
        // it chose for its slim state.
        band->setGeometry(0, 0, 900, band->height());
        band->setNow(todayAt(16, 5));
        band->setEntries(fiveApps());
    }

    // Searches by index because the order of findChildren is not what the tests rely on. Gives
    // null when no piece has that index.
    DayBandPiece* piece(int index) const
    {
        for (DayBandPiece* p : band->findChildren<DayBandPiece*>())
            if (p->index() == index)
                return p;
        return nullptr;
    }
    QList<DayBandDayButton*> buttons() const { return band->findChildren<DayBandDayButton*>(); }
};

// The payment dot is 4 high and starts at 2, which leaves 2 below it and centres it in the 8
// points. The day buttons do not fit there and must be hidden.
TEST_F(DayBandTest, SlimBandKeepsEverythingButTheBarsAndDotsInsideItsEightPoints)
{
    EXPECT_EQ(band->height(), 8);
    EXPECT_FALSE(band->isExpanded());
    const QRectF payment = band->pieceRect(4);
    EXPECT_EQ(payment.height(), 4);
    EXPECT_EQ(payment.width(), 6);
    EXPECT_EQ(payment.top(), 2);
    for (DayBandDayButton* button : buttons())
        EXPECT_FALSE(button->isVisible());
}

TEST_F(DayBandTest, PointerExpandsTheBandAndLeavingCollapsesIt)
{
    QSignalSpy inside(band, &DayBand::pointerInsideChanged);
    KitTest::enter(band, {20, 4});
    EXPECT_TRUE(band->isExpanded());
    EXPECT_EQ(band->height(), 53);
    EXPECT_EQ(band->pieceRect(1).top(), Layout::expandedTrackTop + 1); // a meeting's lane
    // The same payment that is 6 wide in the slim band.
    EXPECT_EQ(band->pieceRect(4).width(), 14);
    KitTest::leave(band);
    EXPECT_FALSE(band->isExpanded());
    EXPECT_EQ(band->height(), 8);
    // One signal for entering and one for leaving; the second must carry false.
    ASSERT_EQ(inside.size(), 2);
    EXPECT_FALSE(inside.at(1).at(0).toBool());
}

TEST_F(DayBandTest, HoveringAPieceShowsItsTipUntilTheEntriesChange)
{
    KitTest::enter(band, {20, 4});
    DayBandPiece* meeting = piece(1);
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->accessibleName(), "Sitzung · Horalind");
    const QRectF before = band->pieceRect(1);
    KitTest::enter(meeting, QRectF(meeting->rect()).center());
    EXPECT_EQ(band->hovered(), 1);
    EXPECT_EQ(band->tipText(), "Sitzung · Horalind");
    // The list is equal to the old one, yet the hover and its tip must still be dropped, because
    // an index kept from before could name another entry. The unchanged rectangle shows that only
    // the hover state was reset.
    band->setEntries(fiveApps());
    EXPECT_EQ(band->hovered(), std::nullopt);
    EXPECT_TRUE(band->tipText().isEmpty());
    EXPECT_EQ(band->pieceRect(1), before);
}

TEST_F(DayBandTest, ClickingAPieceHandsOnItsEntry)
{
    QSignalSpy opened(band, &DayBand::opened);
    // Index 4 is the payment, so the signal must hand over the entry titled "Kaffee" and not just
    // a position.
    KitTest::click(piece(4));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<DayBandEntry>().title, "Kaffee");
}

TEST_F(DayBandTest, DayButtonsAskOnlyForTheOtherDay)
{
    // The buttons are hidden in the slim band, so it has to be expanded before they can be
    // clicked.
    KitTest::enter(band, {20, 4});
    QSignalSpy chosen(band, &DayBand::dayChosen);
    DayBandDayButton* back = nullptr;
    DayBandDayButton* forward = nullptr;
    // Any button not named "Gestern zeigen" counts as the forward one, which holds only while the
    // band has exactly two buttons.
    for (DayBandDayButton* button : buttons())
        (button->accessibleName() == "Gestern zeigen" ? back : forward) = button;
    ASSERT_TRUE(back && forward);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    // Today is already shown, so this button is disabled and the click must not send a request.
    KitTest::click(forward);
    EXPECT_TRUE(chosen.isEmpty());
    KitTest::click(back);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<LinkDayChoice>(), LinkDayChoice::yesterday);
    // The click only announces the wish; the test answers it by setting the day, and the enabled
    // states then swap.
    band->setDay(LinkDayChoice::yesterday);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
}

TEST_F(DayBandTest, RendersSlimExpandedAndYesterdayInBothSchemes)
{
    for (bool dark : {false, true}) {
        // Only the first flag varies between the two rounds.
        pin({dark, false, true, false});
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        window.resize(900, 90);
        // Undoes the switch to yesterday from the round before, so the second slim picture shows
        // today again.
        band->setDay(LinkDayChoice::today);
        FamilyGallery::save(QStringLiteral("dayband-slim-") + scheme, &window, QSize(900, 90), 2);
        KitTest::enter(band, {20, 4});
        KitTest::enter(piece(1), QRectF(piece(1)->rect()).center());
        KitTest::move(piece(1), QRectF(piece(1)->rect()).center());
        FamilyGallery::save(QStringLiteral("dayband-expanded-") + scheme, &window, QSize(900, 90), 2);
        band->setDay(LinkDayChoice::yesterday);
        // Times move back with the day: these entries lie on 9 June and so fall within yesterday.
        band->setEntries({bandEntry(FamilyApp::dodiZavudi, DayBandKind::sleep, "Schlaf", todayAt(0).addDays(-1),
                                    todayAt(7).addDays(-1)),
                          bandEntry(FamilyApp::glimra, DayBandKind::span, "Lesen", todayAt(19).addDays(-1),
                                    todayAt(21).addDays(-1))});
        FamilyGallery::save(QStringLiteral("dayband-yesterday-") + scheme, &window, QSize(900, 90), 2);
        // Collapses the band and restores the entries, so the dark round starts from the same
        // state as the light one.
        KitTest::leave(band);
        band->setEntries(fiveApps());
    }
}

} // namespace
