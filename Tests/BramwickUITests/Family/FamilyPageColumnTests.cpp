/*
 * Checks the page column, which keeps a header above scrolling content, and the cards and
 * spotlight that change under the family light. The column is built from a side padding, an
 * optional header and the content; a page inside the content can publish a header that takes the
 * place of the column's own. Some tests settle layouts by hand, because a changed height otherwise
 * waits for the event loop. The light is switched on in the card's environment between two runs of
 * the same painting or the same pointer move, so the difference comes from that switch.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyGlass.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPageColumn.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "BramwickUI/Layout/SettlePendingLayouts.h"
#include "KitTestSupport.h"
#include "TestSupport/AccessibleLookup.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using namespace BramwickUI;

namespace {

class FamilyPageColumnTest : public KitTest::KitFixture {
protected:
    static QWidget* block(int height)
    {
        // Made without a parent: the column or the layout that receives it takes it over.
        auto* widget = new QWidget;
        widget->setFixedHeight(height);
        return widget;
    }
    // The headers a reader finds: the labels the column shows (the pages here are plain blocks).
    static QStringList shownHeaders(const FamilyPageColumn& column)
    {
        return TestSupport::AccessibleLookup::shownNames<QLabel>(&column);
    }
    // Where a part of the page shows in the column.
    static QPoint placeOf(const QWidget* part, const FamilyPageColumn& column)
    {
        return part->mapTo(&column, QPoint());
    }
};

TEST_F(FamilyPageColumnTest, AnEmptyHeaderKeepsOnePointAboveTheContent)
{
    QWidget* content = block(50);
    FamilyPageColumn column(0, nullptr, content);
    column.resize(400, 300);
    column.show();
    // Without a header the height is 1 rather than 0, and the content starts right below.
    EXPECT_EQ(column.headerHeight(), 1);
    EXPECT_EQ(placeOf(content, column).y(), 1);
}

TEST_F(FamilyPageColumnTest, TheContentStartsWhereTheHeaderEndsAsItGrowsAndShrinks)
{
    QWidget* header = block(40);
    QWidget* content = block(800);
    FamilyPageColumn column(24, header, content);
    column.resize(400, 300);
    column.show();
    EXPECT_EQ(placeOf(content, column), QPoint(0, 40)) << "the padding does not indent the content";
    EXPECT_EQ(header->x(), 24) << "but the header";
    header->setFixedHeight(64);
    // A new fixed height only asks for a layout; activating it applies the height before the
    // check.
    column.layout()->activate();
    EXPECT_EQ(placeOf(content, column).y(), 64);
    header->setFixedHeight(20);
    column.layout()->activate();
    EXPECT_EQ(placeOf(content, column).y(), 20);

    // Scrolling by 200 moves the content's top from 20 to -180, while the header stays at 0
    // because it lies outside the scrolled part.
    column.findChild<QScrollArea*>()->verticalScrollBar()->setValue(200);
    EXPECT_EQ(placeOf(content, column).y(), 20 - 200);
    EXPECT_EQ(placeOf(header, column).y(), 0) << "the header does not scroll";
}

// The header ends where the content's visible part ends, with the scroll bar shown and without it,
// so what the page lays out in both lines up.
TEST_F(FamilyPageColumnTest, TheHeaderIsAsWideAsTheVisibleContent)
{
    QWidget* header = block(40);
    QWidget* content = block(100);
    FamilyPageColumn column(24, header, content);
    column.resize(400, 300);
    column.show();
    settlePendingLayouts();
    const auto* viewport = column.findChild<QScrollArea*>()->viewport();
    // Header and viewport have different parents, so both edges are brought into the column's
    // coordinates.
    const auto rightEdge = [&](const QWidget* widget) {
        return widget->mapTo(&column, QPoint(widget->width(), 0)).x();
    };
    EXPECT_EQ(rightEdge(header), rightEdge(viewport) - 24);
    content->setFixedHeight(800);
    settlePendingLayouts();
    // If the bar took no width, the next check would prove nothing new, so the test stops here
    // instead.
    ASSERT_LT(viewport->width(), 400) << "the scroll bar shows";
    EXPECT_EQ(rightEdge(header), rightEdge(viewport) - 24);
    content->setFixedHeight(100);
    settlePendingLayouts();
    EXPECT_EQ(rightEdge(header), rightEdge(viewport) - 24);
}

TEST_F(FamilyPageColumnTest, TheLastPublishedHeaderWinsAndTheOwnOneReturnsWhenItsPublisherGoes)
{
    auto* own = new QLabel(QStringLiteral("Eigener Kopf"));
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    auto* first = block(10);
    auto* second = block(10);
    stack->addWidget(first);
    stack->addWidget(second);
    FamilyPageColumn column(0, own, content);
    column.resize(400, 300);
    column.show();
    EXPECT_EQ(shownHeaders(column), QStringList{own->text()});

    auto* early = new QLabel(QStringLiteral("Früh"));
    auto* late = new QLabel(QStringLiteral("Spät"));
    // Published in the reverse of widget order: the lower page goes first, so a rule of last in
    // time would show the other header.
    familyPageHeader(second, late);
    familyPageHeader(first, early);
    EXPECT_EQ(shownHeaders(column), QStringList{late->text()}) << "later in widget order wins, not later in time";

    // Deleting the publisher takes its header away without a call to refreshHeader; the remaining
    // page steps in, and after it the column's own header.
    delete second;
    EXPECT_EQ(shownHeaders(column), QStringList{QStringLiteral("Früh")});
    delete first;
    EXPECT_EQ(shownHeaders(column), QStringList{own->text()});
    EXPECT_TRUE(own->isVisible());
}

TEST_F(FamilyPageColumnTest, AHiddenPagePublishesNothing)
{
    auto* own = new QLabel(QStringLiteral("Eigener Kopf"));
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    auto* page = block(10);
    stack->addWidget(page);
    // Published before there is a column to take it; the column finds it in the content it is
    // given.
    familyPageHeader(page, new QLabel(QStringLiteral("Seite")));
    FamilyPageColumn column(0, own, content);
    column.show();
    EXPECT_EQ(shownHeaders(column), QStringList{QStringLiteral("Seite")});
    page->hide();
    // Looks again at which pages are visible; the hidden one still exists, but its header no
    // longer counts.
    column.refreshHeader();
    EXPECT_EQ(shownHeaders(column), QStringList{own->text()});
}

class FamilyGlassTest : public KitTest::KitFixture {};

TEST_F(FamilyGlassTest, WithoutTheLightACardIsThePlainCardAndWithItTranslucentGlass)
{
    QWidget card;
    card.resize(100, 60);
    // Starts from a transparent picture, so each alpha read below comes from the card alone. The
    // widget is passed along because the light is looked up in its environment.
    auto paint = [&] {
        QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FamilyGlass::paint(painter, QRectF(card.rect()), FamilyGlassKind::card, std::nullopt, Qt::red, &card);
        FamilyGlass::paintBorder(painter, QRectF(card.rect()), FamilyGlassKind::card, std::nullopt, &card);
        return image;
    };
    const QImage plain = paint();
    EXPECT_EQ(plain.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(0, 0).alpha(), 0) << "corners of 12 points";

    Environment::install(&card).set(EnvironmentKeys::familyLightActive, true);
    const QImage glass = paint();
    EXPECT_NEAR(glass.pixelColor(50, 30).alphaF(), 0.62, 0.01);
    // The middle of the top edge lies on the border, the centre well inside it.
    EXPECT_NE(glass.pixelColor(50, 0), glass.pixelColor(50, 30)) << "a hairline border";
    EXPECT_DOUBLE_EQ(FamilyGlass::defaultCornerRadius(FamilyGlassKind::sidebar), 0);
}

TEST_F(FamilyGlassTest, TheSpotlightFollowsThePointerOnlyUnderTheLight)
{
    QWidget card;
    card.resize(200, 100);
    FamilySpotlight spotlight(&card, 12);
    KitTest::move(&card, QPointF(20, 20));
    EXPECT_FALSE(spotlight.pointer());

    Environment::install(&card).set(EnvironmentKeys::familyLightActive, true);
    KitTest::move(&card, QPointF(20, 20));
    EXPECT_EQ(spotlight.pointer(), QPointF(20, 20));
    KitTest::leave(&card);
    EXPECT_FALSE(spotlight.pointer()) << "leaving clears the glow at once";

    // With a width of 0 the x of 30 becomes 0, while the y of 10 lies within the height of 50 and
    // is kept.
    const QRadialGradient zeroWidth = FamilySpotlight::gradient(QPointF(30, 10), QSizeF(0, 50), Qt::blue);
    EXPECT_EQ(zeroWidth.center(), QPointF(0, 10));
    EXPECT_EQ(zeroWidth.radius(), 180);
    const auto stops = zeroWidth.stops();
    EXPECT_NEAR(stops.first().second.alphaF(), 0.9, 0.01);
    // The glow has faded out at 0.7 of the radius: 0.7 × 180 = 126.
    EXPECT_EQ(stops[1].first, 0.7);
    EXPECT_EQ(stops[1].second.alpha(), 0) << "nothing beyond 126 points";
}

} // namespace
