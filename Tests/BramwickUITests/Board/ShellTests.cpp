/*
 * Exercises the frame around a page: the resizable sidebar with its rows and footer, the inspector
 * panel, and the overlay that shows a tile enlarged. The fixtures put these on one themed ground,
 * send mouse, key or accessibility input, and read back geometry, stored defaults, signals and
 * callback counts. Widths travel through the defaults, so shells with the same key move together,
 * while the zoom runs from a tile through a controller to the overlay. Layout needs the ground
 * shown and settled before sizes can be read, and Escape needs its window active. The last test
 * writes pictures for the eye.
 */
#include "BoardTestSupport.h"

#include "BramwickUI/Board/DragHandle.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Controls/ExternalLink.h"
#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Shell/EnlargeOnClick.h"
#include "BramwickUI/Shell/FrostedBackdrop.h"
#include "BramwickUI/Shell/InspectorPanel.h"
#include "BramwickUI/Shell/SideGroup.h"
#include "BramwickUI/Shell/SideItem.h"
#include "BramwickUI/Shell/SidebarShell.h"
#include "BramwickUI/Shell/SiteFooter.h"
#include "BramwickUI/Shell/ZoomController.h"
#include "BramwickUI/Shell/ZoomOverlay.h"
#include "BramwickUI/Text/CSSText.h"
#include "Platform/Defaults.h"
#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace BramwickUI;
using namespace BoardTest;

namespace {

// Builds one row for each look: a count, a coloured dot, a busy mark that comes with a count, and
// a zero count beside a long title. The column has no parent here; the shell it is passed to
// places it.
QWidget* sideRows(SideSelection* selection)
{
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new SideGroup("Library"));
    column->addWidget(new SideItem("Overview", "gearshape", "overview", selection, 12));
    column->addWidget(new SideItem("Sleep", "moon", "sleep", selection, std::nullopt, BramwickUICore::BW::violet()));
    column->addWidget(new SideItem("Syncing", "waveform.path.ecg", "sync", selection, 3, std::nullopt, true));
    column->addWidget(new SideItem("Activity with a rather long title", "flame", "activity", selection, 0));
    return rows;
}

// Holds what the sidebar tests share: the ground that parents the shells and the selection their
// rows write to.
class ShellFixture : public KitTest::KitFixture {
protected:
    // Shells made with the default key share one stored width. Without a help text a shell has no
    // drag handle and keeps its fixed width.
    SidebarShell* shell(std::optional<QString> resizeHelp, QString key = "shell.width",
                        std::optional<QUrl> url = QUrl("https://example.org/"))
    {
        auto* made = new SidebarShell("Bramwick", "Kit", "example.org", url, resizeHelp, key, sideRows(&selection),
                                      nullptr, &ground);
        return made;
    }
    // Finds the handle by its accessible name, which is the help text, so it works for shells made
    // with exactly these words.
    static QWidget* resizeHandle(SidebarShell* s)
    {
        return TestSupport::widgetNamed(s, QStringLiteral("Drag to resize"));
    }
    // The start point is taken once in global coordinates, because the handle moves with the
    // shell's edge during the drag. The move names no button but has the left one held, and the
    // release has none held, as Qt reports them. A missing handle ends this helper alone, not the
    // test that called it.
    void dragHandle(SidebarShell* s, qreal dx)
    {
        QWidget* handle = resizeHandle(s);
        ASSERT_TRUE(handle);
        const QPointF at = handle->mapToGlobal(QPointF(4, 40));
        mouseAtGlobal(handle, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouseAtGlobal(handle, QEvent::MouseMove, at + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
        mouseAtGlobal(handle, QEvent::MouseButtonRelease, at + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton);
    }
    static Platform::Defaults& defaults() { return Platform::Defaults::standard(); }

    Ground ground;
    SideSelection selection{QStringLiteral("overview")};
};

TEST_F(ShellFixture, WidthIsClampedDraggedAndSharedThroughTheDefaults)
{
    // Stored before the shells exist, to show that a value out of range is clamped on reading. The
    // resizable ones come up at 380, the upper limit, and the one without a handle ignores the
    // store and stays at 214.
    defaults().setDouble("shell.width", 500);
    SidebarShell* fixed = shell(std::nullopt);
    EXPECT_EQ(fixed->width(), 214);
    EXPECT_EQ(fixed->findChild<DragHandle*>(), nullptr);

    SidebarShell* a = shell(QString("Drag to resize"));
    SidebarShell* b = shell(QString("Drag to resize"));
    EXPECT_EQ(a->width(), 380);
    dragHandle(a, -40);
    // The drag counts from the width on screen, 380 - 40 = 340. Counted from the stored 500 it
    // would give 460 and be clamped back to 380.
    EXPECT_EQ(defaults().doubleValue("shell.width"), 340);
    EXPECT_EQ(b->width(), 340) << "a shell sharing the key follows";
    EXPECT_EQ(fixed->width(), 214);

    defaults().setDouble("shell.width", 100);
    EXPECT_EQ(a->width(), 180);
    // A double click puts the default width of 214 back. The drags after it hit both limits: 214 -
    // 100 = 114 is raised to 180, and 180 + 400 = 580 is cut to 380.
    KitTest::mouse(resizeHandle(a), QEvent::MouseButtonDblClick, QPointF(4, 4), Qt::LeftButton);
    EXPECT_EQ(defaults().doubleValue("shell.width"), 214);
    dragHandle(a, -100);
    EXPECT_EQ(defaults().doubleValue("shell.width"), 180);
    dragHandle(a, 400);
    EXPECT_EQ(defaults().doubleValue("shell.width"), 380);
}

TEST_F(ShellFixture, FooterOpensOnlyWebAddressesAndIsAbsentWithoutOne)
{
    QList<QUrl> opened;
    // Set on the ground, so the shells below it hand their addresses to this list and nothing is
    // opened for real.
    Environment::install(&ground).set(EnvironmentKeys::openURL,
                                      OpenURLAction::custom([&](const QUrl& url) { opened.append(url); }));
    const auto footer = [](SidebarShell* s) {
        return TestSupport::AccessibleLookup::all<SiteFooter>(s, QStringLiteral("example.org"), QAccessible::Button);
    };
    EXPECT_TRUE(footer(shell(std::nullopt, "k", std::nullopt)).isEmpty());
    for (const QUrl& url : {QUrl("https://example.org/"), QUrl("file:///etc/passwd"), QUrl("javascript:alert(1)")}) {
        const QList<SiteFooter*> found = footer(shell(std::nullopt, "k", url));
        ASSERT_EQ(found.size(), 1) << url.toString().toStdString();
        found.front()->click();
    }
    // All three footers were found and clicked, so the two other schemes are dropped at the click
    // and not by hiding the footer.
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/")});
}

TEST_F(ShellFixture, SideItemsShowOneAccessoryAndChooseTheirValue)
{
    struct Case {
        std::optional<qint64> count;
        bool dot;
        bool busy;
        SideItem::Accessory accessory;
    };
    // The order of rank is busy, count, dot, none. A count wins over a dot, and zero still is a
    // count; a dot shows just when the count is absent.
    const Case cases[] = {
        {3, false, true, SideItem::Accessory::busy},
        {0, false, false, SideItem::Accessory::count},
        {4, true, false, SideItem::Accessory::count},
        {std::nullopt, true, false, SideItem::Accessory::dot},
        {std::nullopt, false, false, SideItem::Accessory::none},
    };
    for (const Case& c : cases) {
        SideItem item("Row", "moon", "row", &selection, c.count,
                      c.dot ? std::optional(BramwickUICore::BW::red()) : std::nullopt, c.busy);
        EXPECT_EQ(item.accessory(), c.accessory);
    }
    SideItem noHint("Row", "moon", "row", &selection, std::nullopt, std::nullopt, false, QString());
    EXPECT_TRUE(noHint.toolTip().isEmpty());
    EXPECT_TRUE(noHint.accessibleDescription().isEmpty());
    SideItem hinted("Row", "moon", "row", &selection, std::nullopt, std::nullopt, false, QString("<b>Soon</b>"));
    // The text is escaped inside a rich-text wrapper, so the reader sees the tags themselves and
    // not a bold word.
    EXPECT_EQ(hinted.toolTip(), "<qt>&lt;b&gt;Soon&lt;/b&gt;</qt>") << "tooltips show caller text as written";

    QSignalSpy chosen(&selection, &SideSelection::chosen);
    SideItem overview("Overview", "square.grid.2x2", "overview", &selection);
    EXPECT_TRUE(overview.isOn());
    overview.click();
    EXPECT_EQ(chosen.size(), 1) << "choosing the selected row chooses it again";
    // Rows share the selection, so choosing one turns the other off without any call between them.
    noHint.click();
    EXPECT_EQ(selection.value(), "row");
    EXPECT_FALSE(overview.isOn());
}

// The panel merely reports the wish to close through its callback. Whoever made it decides whether
// it goes, which is why it is still visible after two requests.
TEST_F(ShellFixture, InspectorAsksToCloseOnButtonAndEscape)
{
    int closes = 0;
    const QString title = "A title far too long to fit into the panel header in one line";
    auto* panel = new InspectorPanel(
        title, "Close", [&] { ++closes; }, &ground);
    auto* column = new QHBoxLayout(&ground);
    column->addWidget(panel);
    column->addStretch();
    ground.resize(600, 400);
    ground.show();
    settle();
    EXPECT_EQ(panel->width(), 280);
    auto* heading = TestSupport::widgetNamed<CSSText>(panel, title, QAccessible::Heading);
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->isTruncated(heading->width()));
    auto* close = TestSupport::widgetNamed<IconButton>(panel, "Close", QAccessible::Button);
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(closes, 1);
    ground.activateWindow();
    // Escape is sent to the ground and not to the panel, so the panel has to catch it for the
    // whole window. That works once the window is active, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ground));
    QTest::keyClick(&ground, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(panel->isVisible()) << "the panel does not remove itself";
}

// The body's texts wrap at the panel's width, every line shown, and the column stays at the top.
TEST_F(ShellFixture, InspectorTextsWrapAtThePanelWidth)
{
    auto* panel = new InspectorPanel(
        "Resting heart rate", "Close", [] {}, &ground);
    QList<CSSText*> texts;
    for (int i = 0; i < 2; ++i) {
        texts.append(new CSSText("Measured at rest in the morning, over the last seven days, without the naps.",
                                 {13, QFont::Normal, 1.5, 0}, ColorSource(BramwickUICore::BW::mist())));
        panel->addContent(texts.back());
    }
    auto* column = new QHBoxLayout(&ground);
    column->addWidget(panel);
    column->addStretch();
    ground.resize(600, 500);
    ground.show();
    settle();
    // The room for text is the panel's 280 less 32, so 248. The texts must need at least two lines
    // there, or the height check would pass without any wrapping.
    for (CSSText* text : texts) {
        ASSERT_GE(text->lines(text->width()).size(), 2);
        EXPECT_LE(text->width(), InspectorPanel::panelWidth - 32);
        EXPECT_EQ(text->height(), text->heightForWidth(text->width())) << "tall enough for every line";
        EXPECT_FALSE(text->isTruncated(text->width()));
    }
    // QRect::bottom is the last row inside the rectangle, so the 1 steps to its edge: a text 40
    // high at 0 has its bottom at 39, and the next one starts at 52.
    EXPECT_EQ(texts[1]->y(), texts[0]->geometry().bottom() + 1 + 12) << "12 points apart, from the top";
    EXPECT_EQ(texts[0]->y(), 0);
}

// The pixel at the middle of the zoom badge's symbol, in the view's top right corner.
QColor underBadge(QWidget* view) { return KitTest::pixel(view, QPoint(view->width() - 10, 9)); }

// The card the overlay shows the larger content on, its one card of its own.
Card* zoomCard(QWidget* overlay) { return overlay->findChild<Card*>(QString(), Qt::FindDirectChildrenOnly); }

// Adds a tile to the ground but neither a host nor the enlarging itself, so each test can pick
// whether there is a host.
class ZoomFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto* column = new QVBoxLayout(&ground);
        tile = new Card(true, QMargins(16, 14, 16, 14));
        tile->contentLayout()->addWidget(
            new CSSText("Resting heart rate", {15, QFont::DemiBold, 1.5, 0}, ColorSource(BramwickUICore::BW::bone())));
        column->addWidget(tile);
        column->addStretch();
        ground.resize(1600, 1000);
    }
    // Sets up the overlay and makes the tile enlargeable. The factory returns a new card on each
    // call and counts it, which lets tests tell a rebuild from a repaint.
    void host()
    {
        overlay = zoomHost(&ground, &controller, "Close", "Click to enlarge");
        enlargeOnClick(tile, "Heart", [this] {
            ++built;
            auto* big = new Card(false, QMargins(16, 14, 16, 14));
            big->contentLayout()->addWidget(
                new CSSText("Larger content", {20, QFont::DemiBold, 1.5, 0}, ColorSource(BramwickUICore::BW::bone())));
            return big;
        });
        ground.show();
        settle();
    }

    ZoomController controller;
    Card* tile = nullptr;
    // Null until host() has run; the rendering test uses that to host just once.
    ZoomOverlay* overlay = nullptr;
    // Counts the calls of the factory given in host().
    int built = 0;
};

TEST_F(ZoomFixture, ClosesOnTheBackdropAndEscapeButNotOnTheCard)
{
    host();
    KitTest::click(tile);
    ASSERT_TRUE(controller.isOpen());
    EXPECT_EQ(controller.title(), "Heart");
    EXPECT_TRUE(overlay->isVisible());
    // The ground is 1600 x 1000, so the largest card leaves (1600 - 1400) / 2 = 100 at the sides
    // and (1000 - 820) / 2 = 90 above and below.
    EXPECT_EQ(zoomCard(overlay)->geometry(), QRect(100, 90, 1400, 820)) << "at most 1400 x 820, centred";
    // Built once per show, however often it is painted.
    overlay->grab();
    overlay->grab();
    EXPECT_EQ(built, 1);

    // This point is inside the card, counted from the card's own corner. The next click, at 20, 20
    // of the overlay, is outside it, as the card begins at 100, 90.
    KitTest::click(zoomCard(overlay), QPointF(30, 30));
    EXPECT_TRUE(controller.isOpen());
    KitTest::click(overlay, QPointF(20, 20));
    EXPECT_FALSE(controller.isOpen());
    EXPECT_FALSE(overlay->isVisible());

    KitTest::click(tile);
    ASSERT_TRUE(controller.isOpen());
    ground.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ground));
    QTest::keyClick(&ground, Qt::Key_Escape);
    EXPECT_FALSE(controller.isOpen());
    // One build for each of the two openings: content is made anew and not kept from the first.
    EXPECT_EQ(built, 2);
}

TEST_F(ZoomFixture, WithoutAHostAViewStaysAsItIs)
{
    enlargeOnClick(tile, "Heart", [] { return new QWidget; });
    ground.show();
    settle();
    // Read before the pointer enters, so a badge drawn on hover would change the pixel.
    const QColor plain = underBadge(tile);
    KitTest::enter(tile, QPointF(10, 10));
    KitTest::click(tile);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_TRUE(tile->toolTip().isEmpty());
    EXPECT_EQ(underBadge(tile), plain) << "no badge";
}

// Below a host the view is a button by keyboard and to assistive technology; below none it stays the
// card it was.
TEST_F(ZoomFixture, AnEnlargeableViewIsAButtonForKeyboardAndScreenReaders)
{
    host();
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->role(), QAccessible::Button);
    EXPECT_EQ(a11y->text(QAccessible::Name), "Heart") << "named after its title when it has no name of its own";
    EXPECT_EQ(a11y->text(QAccessible::Description), "Click to enlarge");
    ASSERT_NE(a11y->actionInterface(), nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    EXPECT_TRUE(a11y->actionInterface()->actionNames().contains(press));
    // Pressing through the accessibility interface takes the same way as a click: it opens the
    // controller and runs the factory once.
    a11y->actionInterface()->doAction(press);
    EXPECT_TRUE(controller.isOpen());
    EXPECT_EQ(built, 1);
    controller.close();

    EXPECT_EQ(tile->focusPolicy(), Qt::StrongFocus);
    ground.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ground));
    // Focus is taken away first, so the plain colour is read without the badge. It then comes back
    // with the Tab reason, as it would from the keyboard.
    tile->clearFocus();
    const QColor plain = underBadge(tile);
    tile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasFocus());
    EXPECT_NE(underBadge(tile), plain) << "the badge marks keyboard focus as it marks the pointer";
    for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
        KitTest::key(tile, key);
        EXPECT_TRUE(controller.isOpen()) << key;
        // Closed after each key, so the next one has to open it again and can't pass on what the
        // last one left open.
        controller.close();
    }
    KitTest::key(tile, Qt::Key_A);
    EXPECT_FALSE(controller.isOpen());
    // One build from the accessibility press and one each from Space and Return; the letter key
    // adds none.
    EXPECT_EQ(built, 3);
}

TEST_F(ZoomFixture, WithoutAHostTheViewKeepsItsOwnAccessibilityAndFocus)
{
    // Set to a policy that differs from the strong focus a hosted tile gets, so that an unwanted
    // change would show.
    tile->setFocusPolicy(Qt::ClickFocus);
    enlargeOnClick(tile, "Heart", [] { return new QWidget; });
    ground.show();
    settle();
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(a11y, nullptr);
    // Compared with the role the card reports itself, so the check holds whatever role that is.
    EXPECT_EQ(a11y->role(), static_cast<KitAccessible*>(tile)->accessibleRole());
    EXPECT_TRUE(a11y->text(QAccessible::Description).isEmpty());
    ASSERT_NE(a11y->actionInterface(), nullptr);
    a11y->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(tile->focusPolicy(), Qt::ClickFocus);
    KitTest::key(tile, Qt::Key_Space);
    EXPECT_FALSE(controller.isOpen());
}

TEST(ZoomController, CloseOnAClosedControllerTellsNoTitleChange)
{
    ZoomController controller;
    QSignalSpy titles(&controller, &ZoomController::titleChanged);
    QSignalSpy contents(&controller, &ZoomController::contentChanged);
    controller.close();
    EXPECT_EQ(titles.size(), 0);
    EXPECT_EQ(contents.size(), 1) << "every assignment of content notifies";
    controller.show("", [] { return new QWidget; });
    EXPECT_TRUE(controller.isOpen());
    EXPECT_EQ(controller.title(), "");
    // In a small window a margin of 40 on each side decides the size: 600 - 80 = 520 wide and 500
    // - 80 = 420 high. The upper limit of 1400 x 820 doesn't come into play.
    EXPECT_EQ(ZoomOverlay::cardRect(QSize(600, 500)), QRect(40, 40, 520, 420));
}

// Saves pictures of both looks at one and two device pixels per point. Nothing compares them, so
// the test fails just when the overlay's backdrop isn't ready in time.
TEST_F(ZoomFixture, RendersShellInspectorAndZoom)
{
    for (const bool dark : {false, true}) {
        BramwickUICore::BW::setFamilyAppearance(true);
        pin({dark, false, true, false});
        const QString look = dark ? "dark" : "light";
        {
            // A new stage for each look, gone at the end of this block, before the zoom part shows
            // the fixture's ground.
            Ground stage;
            auto* row = new QHBoxLayout(&stage);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(16);
            auto* s = new SidebarShell("Bramwick", "Kit", "example.org", QUrl("https://example.org/"), QString("Drag"),
                                       "render.width", sideRows(&selection), nullptr, &stage);
            auto* inspector = new InspectorPanel(
                "Resting heart rate", "Close", [] {}, &stage);
            for (int i = 0; i < 3; ++i)
                inspector->addContent(new CSSText("Measured at rest in the morning, over the last seven days.",
                                                  {13, QFont::Normal, 1.5, 0},
                                                  ColorSource(BramwickUICore::BW::mist())));
            row->addWidget(s);
            row->addStretch();
            row->addWidget(inspector);
            stage.resize(900, 560);
            stage.show();
            settle();
            for (const qreal ratio : {1.0, 2.0})
                savePng(&stage, "shell-inspector-" + look, ratio);
        }
        // The ground and its tile last through both passes, so a second call would install the
        // host and the enlarging on them twice.
        if (!overlay)
            host();
        ground.resize(1000, 700);
        settle();
        KitTest::click(tile);
        // The backdrop gets ready some time after the overlay opens, so the picture waits for it,
        // for 5 seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([this] { return overlay->findChild<FrostedBackdrop*>()->isReady(); }, 5000));
        for (const qreal ratio : {1.0, 2.0})
            savePng(&ground, "zoom-" + look, ratio);
        // Closed so that the click in the next pass opens the zoom afresh in the other look.
        controller.close();
    }
}

} // namespace
