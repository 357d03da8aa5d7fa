/*
 * Tests cards, their heads and the small figures placed on them: info rows, key figures, meters,
 * legends and the segmented picker. The widgets are built directly in the tests and judged by what
 * a user gets: colours and drawn pixels, geometry after layout, texts found by their accessible
 * name, and what the accessibility interface announces. Where a size depends on the width, the
 * test sets the height or lets the layout run before it measures.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Cards/CardHead.h"
#include "BramwickUI/Cards/InfoRow.h"
#include "BramwickUI/Cards/Kpi.h"
#include "BramwickUI/Cards/Legend.h"
#include "BramwickUI/Cards/Meter.h"
#include "BramwickUI/Cards/Unavailable.h"
#include "BramwickUI/Controls/Segmented.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Text/MessageTexts.h"
#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

using Cards = KitFixture;

// The one label of `name` shown in a legend, whichever of its arrangements holds it.
CSSText* shownLabel(const QWidget& legend, const QString& name)
{
    QList<CSSText*> shown = TestSupport::AccessibleLookup::all<CSSText>(&legend, name);
    // A legend can hold a label of the same name in more than one arrangement, so those inside a
    // hidden arrangement are dropped here.
    shown.removeIf([&legend](const CSSText* label) { return !label->isVisibleTo(&legend); });
    EXPECT_EQ(shown.size(), 1) << name.toStdString();
    // A wrong count is reported but does not stop the test, so callers have to check for null.
    return shown.size() == 1 ? shown.front() : nullptr;
}

TEST_F(Cards, HoverBorderLightsOnlyWhenAskedFor)
{
    Card plain(false, QMargins());
    std::unique_ptr<Card> noColour(Card::withHoverColor(std::nullopt, QMargins()));
    std::unique_ptr<Card> pink(Card::withHoverColor(BW::pink(), QMargins()));
    Card accent(true, QMargins());
    // The pointer enters all four cards, so a border that stays in the line colour comes from the
    // card's setting and not from a missing hover.
    for (QWidget* card : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(noColour.get()),
                          static_cast<QWidget*>(pink.get()), static_cast<QWidget*>(&accent)}) {
        card->resize(200, 100);
        card->show();
        enter(card, {50, 50});
    }
    EXPECT_EQ(plain.borderColor(), BW::line());
    EXPECT_FALSE(noColour->hoverBorder());
    EXPECT_EQ(noColour->borderColor(), BW::line());
    EXPECT_EQ(pink->borderColor(), BW::pink());
    // The theme's accent is used at 0.55 opacity, while a colour given by the caller is taken as
    // it is.
    EXPECT_EQ(accent.borderColor(), BramwickTheme::cockpit().accent.opacity(0.55));
    leave(&accent);
    EXPECT_EQ(accent.borderColor(), BW::line());
}

TEST_F(Cards, CornerRadiusFollowsTheLook)
{
    Card card(false, QMargins());
    card.resize(100, 100);
    // 4 points in from a corner along the diagonal lies outside a radius-18 shape but inside a radius-12 one.
    EXPECT_EQ(pixel(&card, QPoint(2, 2)).alpha(), 0);
    // For radius 18 the centre of the corner lies at (18, 18), about 19.8 from (4, 4) and so out
    // of reach; for radius 12 it lies at (12, 12), about 11.3 away, which is inside.
    const int legacyInside = pixel(&card, QPoint(4, 4)).alpha();
    // The same card is drawn again without being rebuilt, so its radius has to follow a look that
    // changes later.
    BW::setFamilyAppearance(true);
    const int familyInside = pixel(&card, QPoint(4, 4)).alpha();
    EXPECT_GT(familyInside, legacyInside);
}

TEST_F(Cards, CardHeadCutsItsTitleAfterTwoLinesAndKeepsTheTrailingControl)
{
    auto* trailing = new QWidget;
    trailing->setFixedSize(40, 20);
    const QString longTitle = QStringLiteral("A title long enough to need three lines in a narrow card of this size");
    CardHead head(longTitle, trailing);
    // No parent layout sizes the head here, so it gets the height it asks for at this width.
    head.resize(200, head.heightForWidth(200));
    head.show();
    auto* title = TestSupport::widgetNamed<CSSText>(&head, longTitle, QAccessible::StaticText);
    ASSERT_TRUE(title);
    const QStringList lines = title->lines(title->width());
    ASSERT_EQ(lines.size(), 2);
    // The ellipsis at the end of the second line shows that text was cut.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_EQ(trailing->size(), QSize(40, 20));
    EXPECT_EQ(title->height(), qCeil(title->textHeight(2)));
}

// The head inside a card laid out at a card's width, as a page lays it out: the card gets its
// height from its content.
TEST_F(Cards, CardHeadInACardShowsTwoFullTitleLinesAboveTheContent)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card(false, QMargins(16, 16, 16, 16));
    auto* trailing = new QWidget;
    trailing->setFixedSize(40, 20);
    const QString longTitle =
        QStringLiteral("Resting heart rate over the last weeks, measured at night and averaged per day");
    auto* head = new CardHead(longTitle, trailing);
    auto* below = new Hint(QStringLiteral("Below the head."), 12.5);
    card->contentLayout()->addWidget(head);
    card->contentLayout()->addWidget(below);
    column->addWidget(card);
    column->addStretch(1);
    page.resize(260, 600);
    page.show();
    // The title's height depends on its width, so the layouts have to run before anything is
    // measured.
    column->activate();
    QCoreApplication::processEvents();

    auto* title = TestSupport::widgetNamed<CSSText>(head, longTitle, QAccessible::StaticText);
    ASSERT_TRUE(title);
    const QStringList lines = title->lines(title->width());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_EQ(title->height(), qCeil(title->textHeight(2))) << "both lines take their full height";
    // QRect::bottom() is the last row inside the rectangle, so height - 1 is the head's own last
    // row, and 14 less leaves the gap under the title.
    EXPECT_LE(title->geometry().bottom(), head->height() - 1 - 14) << "inside the head, 14 points above its end";
    EXPECT_GE(below->y(), head->geometry().bottom() + 1) << "the content starts below the head";
    EXPECT_EQ(trailing->size(), QSize(40, 20));
    EXPECT_LE(trailing->geometry().right(), head->width() - 1);
}

TEST_F(Cards, ContentThatExpandsFillsTheCard)
{
    Card card(false, QMargins(10, 10, 10, 10));
    auto* filling = new QWidget;
    filling->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    card.contentLayout()->addWidget(filling);
    card.resize(200, 150);
    card.show();
    // This lays the card out at once, without waiting for events. With margins of 10, a card of
    // 200 × 150 leaves 180 × 130.
    card.contentLayout()->activate();
    EXPECT_EQ(filling->geometry(), QRect(10, 10, 180, 130));
}

TEST_F(Cards, MessagesAndUnavailable)
{
    ErrorText error(QStringLiteral("Failed"));
    ProgressText progress(QStringLiteral("Loading"));
    // Both messages bring their own gap of 10 above them and stretch across the width they are
    // given.
    for (CSSText* text : {static_cast<CSSText*>(&error), static_cast<CSSText*>(&progress)}) {
        EXPECT_EQ(text->contentsMargins().top(), 10);
        EXPECT_EQ(text->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    EXPECT_EQ(error.color(), BW::amber());
    EXPECT_EQ(Hint(QStringLiteral("h"), 12).color(), BW::mist());
    EXPECT_EQ(EmptyText(QStringLiteral("e"), 12).color(), BW::dim());
    // Without a second text the tooltip falls back to the first.
    EXPECT_EQ(Unavailable(QStringLiteral("Not here")).toolTip(), QStringLiteral("Not here"));
    EXPECT_EQ(Unavailable(QStringLiteral("Not here"), QStringLiteral("No source")).toolTip(),
                          QStringLiteral("No source"));
}

TEST_F(Cards, InfoRowReadsTogetherTruncatesAndCopiesItsValue)
{
    InfoRow row(QStringLiteral("Average"), QStringLiteral("52 bpm"), BW::bone());
    // The row is announced as one phrase, with label and value joined by a comma.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&row)->text(QAccessible::Name), QStringLiteral("Average, 52 bpm"));
    row.resize(400, row.sizeHint().height());
    row.show();
    auto* value = TestSupport::widgetNamed<CSSText>(&row, QStringLiteral("52 bpm"), QAccessible::StaticText);
    ASSERT_TRUE(value);
    auto* label = TestSupport::widgetNamed<CSSText>(&row, QStringLiteral("Average"), QAccessible::StaticText);
    ASSERT_TRUE(label);
    EXPECT_GE(value->x() - label->geometry().right(), 8);
    // Selecting backwards, from the right end to the left edge with the button held, must take in
    // the whole value.
    press(value, {value->width() - 1.0, 5});
    move(value, {0, 5}, Qt::LeftButton);
    EXPECT_EQ(value->selectedText(), QStringLiteral("52 bpm"));
    value->setFocus();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(value, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("52 bpm"));

    row.resize(90, row.height());
    // At 90 points the two texts do not fit side by side, and the test leaves open which of them
    // is cut.
    EXPECT_TRUE(label->isTruncated(label->width()) || value->isTruncated(value->width()));
}

TEST_F(Cards, KpiValueColourPrefersTheGivenColourThenTheAccentForTheMainFigure)
{
    // The three figures differ in two points: the flag that marks the main figure, and a value
    // colour of its own. The green is passed to all three and never becomes the value's colour.
    Kpi main(QStringLiteral("Steps"), QStringLiteral("8 412"), QStringLiteral("+4 %"), true, 26, BW::green());
    Kpi other(QStringLiteral("Steps"), QStringLiteral("8 412"), QStringLiteral("+4 %"), false, 26, BW::green());
    Kpi given(QStringLiteral("Steps"), QStringLiteral("8 412"), QStringLiteral("+4 %"), true, 26, BW::green(),
                                                                               BW::red());
    const auto valueColor = [](const Kpi& kpi) {
        CSSText* value = TestSupport::widgetNamed<CSSText>(&kpi, QStringLiteral("8 412"), QAccessible::StaticText);
        return value ? value->color() : DynamicColor();
    };
    EXPECT_EQ(valueColor(main), BramwickTheme::cockpit().accent);
    EXPECT_EQ(valueColor(other), BW::bone());
    EXPECT_EQ(valueColor(given), BW::red());

    QWidget themed;
    BramwickTheme violet = BramwickTheme::cockpit();
    violet.accent = BW::violet();
    Environment::install(&themed).setBramwickTheme(violet);
    // The theme comes from the figure's ancestors, so moving it under the themed widget is enough
    // to recolour it.
    main.setParent(&themed);
    EXPECT_EQ(valueColor(main), BW::violet());
    // themed was created after main and is therefore destroyed first, and a QWidget deletes its
    // children. main lives on the stack, so it must have left this parent by then.
    main.setParent(nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&other)->text(QAccessible::Name),
              QStringLiteral("Steps, 8 412, +4 %"));
}

TEST_F(Cards, MeterFillsByFractionAndAnnouncesPercent)
{
    Meter meter(0.5, std::nullopt, 6);
    meter.resize(200, 6);
    EXPECT_EQ(meter.fillWidth(), 100);
    meter.setFraction(0);
    // A meter at zero still fills 6, as much as its height, rather than nothing.
    EXPECT_EQ(meter.fillWidth(), 6);
    meter.setFraction(qQNaN());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&meter);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    // A fraction that is not a number is announced as zero.
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("0 %"));
    meter.setFraction(0.426);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("43 %"));
    // The fill is the accent, drawn over the faint track.
    EXPECT_EQ(pixel(&meter, QPoint(50, 3)).rgb(), resolved(BramwickTheme::cockpit().accent, &meter).rgb());
    EXPECT_LT(pixel(&meter, QPoint(150, 3)).alpha(), 40);
}

TEST_F(Cards, LegendTurnsIntoAColumnOnlyWhenAskedAndShort)
{
    const QList<LegendItem> items = {{{LegendKey::Kind::line, BW::teal()}, QStringLiteral("Heart rate")},
                                      {{LegendKey::Kind::dashed, BW::amber()}, QStringLiteral("Baseline")},
                                       {{LegendKey::Kind::ring, BW::pink()}, QStringLiteral("Workout")}};
    // Whether the first two keys, as a reader finds them at `width`, sit side by side.
    const auto sideBySide = [](Legend& legend, int width) {
        // The height depends on the arrangement that fits this width, so it is asked for before
        // the layout runs.
        legend.resize(width, legend.heightForWidth(width));
        legend.show();
        legend.layout()->activate();
        CSSText* first = shownLabel(legend, QStringLiteral("Heart rate"));
        CSSText* second = shownLabel(legend, QStringLiteral("Baseline"));
        if (!first || !second)
            return false;
        // Labels may sit in different parents, so their positions are compared in the legend's
        // coordinates.
        const QPoint a = first->mapTo(&legend, QPoint());
        const QPoint b = second->mapTo(&legend, QPoint());
        return a.y() == b.y() && b.x() > a.x();
    };
    Legend row(items, false);
    Legend below(items, true);
    // The preferred width is that of the whole row, which makes wide - 1 the first width at which
    // it no longer fits.
    const int wide = below.sizeHint().width();
    EXPECT_TRUE(sideBySide(below, wide));
    EXPECT_FALSE(sideBySide(below, wide - 1)) << "a column when the row does not fit";
    EXPECT_TRUE(sideBySide(row, wide - 1)) << "a row whatever the width unless asked";
    EXPECT_EQ(below.layout()->contentsMargins().top(), 10);
    EXPECT_EQ((LegendKey{LegendKey::Kind::dashed, BW::amber()}).markSize(), QSizeF(14, 2));
}

TEST_F(Cards, SegmentedSetsTheClickedValueEvenWhenAlreadySelected)
{
    // 99 matches neither segment, so the picker starts with nothing selected.
    Segmented picker({{7, QStringLiteral("Week")}, {30, QStringLiteral("Month")}}, 99);
    picker.show();
    for (Segment* segment : picker.segments())
        EXPECT_FALSE(segment->isSelected());
    QSignalSpy selected(&picker, &Segmented::selected);
    click(picker.segments().at(1));
    // The second click leaves the selection as it is but must still be signalled, which is why two
    // signals are expected.
    click(picker.segments().at(1));
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(picker.selection(), QVariant(30));
    EXPECT_TRUE(picker.segments().at(1)->isSelected());
    EXPECT_FALSE(picker.segments().at(0)->isSelected());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picker.segments().at(1));
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Month"));
    EXPECT_EQ(picker.segments().at(0)->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
