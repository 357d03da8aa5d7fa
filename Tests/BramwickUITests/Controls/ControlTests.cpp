/*
 * Tests the kit's smaller controls one by one: tables, disclosures, titles, links, menus, search,
 * toggles, tiles, steppers and rows. A typical test builds a control, sizes and shows it, sends
 * pointer or key events, and then checks its state, geometry, pixels, signals and what it tells
 * accessibility. Parts inside a control are often found by accessible name and role, so those
 * names are under test as well. Animated behaviour is reached through pin(), and then either
 * polled with waitUntil or stepped with a manual clock.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Cards/BramwickLogo.h"
#include "BramwickUI/Cards/SectionHead.h"
#include "BramwickUI/Cards/Tip.h"
#include "BramwickUI/Controls/BWDropdown.h"
#include "BramwickUI/Controls/BWMenuButton.h"
#include "BramwickUI/Controls/BWSearchField.h"
#include "BramwickUI/Controls/BWStepper.h"
#include "BramwickUI/Controls/BWToggle.h"
#include "BramwickUI/Controls/ChoiceTile.h"
#include "BramwickUI/Controls/Disclosure.h"
#include "BramwickUI/Controls/ExternalLink.h"
#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Controls/SettingRow.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Layout/BWTable.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Text/TextLine.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtMath>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

using Controls = KitFixture;

TEST_F(Controls, TableSharesWidthsAlignsColumnsAndSelectsWholeRows)
{
    // The weights 2, 1, 1 share the width in proportion: at 400 wide the columns get 200, 100 and
    // 100.
    BWTable table({QStringLiteral("Day"), QStringLiteral("Steps"), QStringLiteral("Sleep")}, QList<qreal>{2, 1, 1});
    // The callback is asked for a cell by row and column, so row 1, column 2 reads "12". The last
    // argument makes the rows selectable.
    table.setRows(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                        [](qsizetype r, qsizetype c) { return BWTable::cellText(QString::number(r * 10 + c)); }, true);
    // With the 26 that the end of this test expects of a table without rows, this leaves 30 for
    // each of the three rows.
    EXPECT_GE(table.sizeHint().height(), 116);
    table.resize(400, table.sizeHint().height());
    table.show();
    EXPECT_EQ(table.columnWidths(), (QList<qreal>{200, 100, 100}));
    EXPECT_EQ(table.headerTexts().at(1)->text(), QStringLiteral("STEPS"));
    TableRowView* row = table.rows().at(1);
    // The first cell must begin near the left edge and the last must end within ten points of the
    // right one, so the outer columns are aligned outwards.
    EXPECT_LT(row->cells().at(0)->x(), 10);
    EXPECT_GT(row->cells().at(2)->geometry().right(), 390);
    QSignalSpy selected(&table, &BWTable::rowSelected);
    click(row, {row->width() - 2.0, 2}); // in the padding, away from every cell
    ASSERT_EQ(selected.count(), 1);
    // The signal carries the row's id as passed to setRows, not its index.
    EXPECT_EQ(selected.at(0).at(0).toString(), QStringLiteral("b"));
    EXPECT_TRUE(row->isHovered());
    EXPECT_EQ(row->cursor().shape(), Qt::PointingHandCursor);

    BWTable quiet({QStringLiteral("A")}, std::nullopt);
    // With false as the last argument the same click must select nothing, and the row must not
    // show the pointing hand either.
    quiet.setRows(
        {QStringLiteral("x")}, [](qsizetype, qsizetype) { return BWTable::cellText(QStringLiteral("1")); }, false);
    QSignalSpy none(&quiet, &BWTable::rowSelected);
    quiet.show();
    click(quiet.rows().first());
    EXPECT_EQ(none.count(), 0);
    EXPECT_NE(quiet.rows().first()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_GE(BWTable({QStringLiteral("A")}, std::nullopt).sizeHint().height(), 26);
}

TEST_F(Controls, DisclosureStartsClosedAndToggles)
{
    auto* body = new QWidget;
    Disclosure disclosure(QStringLiteral("Details"), 13, body);
    disclosure.show();
    EXPECT_FALSE(body->isVisible());
    DisclosureHeader* header = disclosure.header();
    EXPECT_EQ(header->symbolName(), QStringLiteral("chevron.right"));
    // Accessibility reads the open state as a triangle character even though this header draws a
    // chevron symbol. The interface is fetched once and must report the new value after the click.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(header);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("\u25B8"));
    click(header, {header->width() - 2.0, 4}); // right of the title
    EXPECT_TRUE(header->isOpen());
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(header->symbolName(), QStringLiteral("chevron.down"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("\u25BE"));
    click(header);
    EXPECT_FALSE(body->isVisible());
}

// The chevron kind fades its body in and out; once resting, the body draws without an effect.
TEST_F(Controls, ChevronDisclosureFadesItsBodyUnlessMotionIsReduced)
{
    pin({}, false);
    auto* body = new QWidget;
    Disclosure disclosure(QStringLiteral("Details"), 13, body);
    disclosure.show();
    click(disclosure.header());
    EXPECT_TRUE(body->isVisible());
    // The effect is there while the fade runs. The wait that follows ends when it has been
    // removed, and the body must still be visible then.
    ASSERT_NE(body->graphicsEffect(), nullptr);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return body->graphicsEffect() == nullptr; }));
    EXPECT_TRUE(body->isVisible());

    click(disclosure.header());
    // On closing, the body has to stay visible until its fade ends; hiding it at once would skip
    // the fade. Once hidden it must be free of the effect again.
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !body->isVisible(); }));
    EXPECT_EQ(body->graphicsEffect(), nullptr);
}

TEST_F(Controls, TriangleHeaderIsOneTextWithTheMarkerAndASpace)
{
    Disclosure disclosure(QStringLiteral("More"), 13, new QWidget, DisclosureMarker::triangle);
    // Marker and title are one string here, unlike the chevron kind, whose marker is a symbol.
    EXPECT_EQ(disclosure.header()->shownText(), QStringLiteral("\u25B8 More"));
    // An empty title keeps the space after the marker, open or closed.
    DisclosureHeader empty(QString(), {DisclosureMarker::triangle, 13});
    EXPECT_EQ(empty.shownText(), QStringLiteral("\u25B8 "));
    empty.setOpen(true);
    EXPECT_EQ(empty.shownText(), QStringLiteral("\u25BE "));
}

// A caller's label view under the kit's header: it takes the header's font and hover colour, the
// marker sits 4 points before it, and clicks on it toggle the header.
TEST_F(Controls, DisclosureOverACallersLabelLooksLikeTheKitsOwn)
{
    // The label starts with size 20 and the bone colour on purpose: both differ from what the
    // header gives it, so the checks below can tell that they were replaced.
    auto* label = new CSSText(QStringLiteral("Sources"), {20}, BW::bone());
    auto* body = new QWidget;
    Disclosure disclosure(label, {DisclosureMarker::triangle, 13}, body);
    disclosure.resize(300, disclosure.sizeHint().height() + 40);
    disclosure.show();
    DisclosureHeader* header = disclosure.header();
    EXPECT_EQ(label->parentWidget(), header);
    EXPECT_EQ(label->css().size, 13);
    // The header's own text is just the marker, since the title is drawn by the label. The
    // accessible name still has to come from that label.
    EXPECT_EQ(header->shownText(), QStringLiteral("\u25B8"));
    // The marker's text width plus the gap of 4, rounded up to a whole pixel.
    EXPECT_EQ(label->x(), qCeil(TextLine::width({13}, QStringLiteral("\u25B8")) + 4));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(header)->text(QAccessible::Name), QStringLiteral("Sources"));

    EXPECT_EQ(label->color(), BW::mist());
    // The label is a child of the header, so its geometry is already in the header's coordinates
    // and its centre can be used as the pointer position.
    enter(header, QPointF(label->geometry().center()));
    EXPECT_EQ(label->color(), BramwickTheme::cockpit().accent);
    press(header, QPointF(label->geometry().center()));
    release(header, QPointF(label->geometry().center()));
    EXPECT_TRUE(header->isOpen());
    EXPECT_TRUE(body->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // the header, where the body must start.
    EXPECT_EQ(body->y(), header->geometry().bottom() + 1);
    leave(header);
    EXPECT_EQ(label->color(), BW::mist());
}

TEST_F(Controls, TitlesAreHeadingsAndTheSubtitleIsOptional)
{
    PageTitle bare(QStringLiteral("Overview"));
    // Passing an empty string is not the same as passing no subtitle: it reserves the line, which
    // keeps the height steady for a subtitle that arrives later.
    PageTitle withEmpty(QStringLiteral("Overview"), QString());
    EXPECT_GT(withEmpty.sizeHint().height(), bare.sizeHint().height()) << "an empty subtitle keeps its line";
    PageTitle withSubtitle(QStringLiteral("Overview"), QStringLiteral("Last four weeks"));
    // The title must be exposed as a heading and the subtitle as plain text, which the role in
    // each lookup checks.
    EXPECT_TRUE(TestSupport::widgetNamed<CSSText>(&withSubtitle, QStringLiteral("Overview"), QAccessible::Heading));
    EXPECT_TRUE(
        TestSupport::widgetNamed<CSSText>(&withSubtitle, QStringLiteral("Last four weeks"), QAccessible::StaticText));
    SectionTitle section(QStringLiteral("Sleep"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(section.text())->role(), QAccessible::Heading);
}

TEST_F(Controls, SectionHeadKeepsItsContentInACentredColumn)
{
    auto* leading = new QWidget;
    auto* toolbar = new QWidget;
    leading->setFixedSize(100, 20);
    toolbar->setFixedSize(60, 20);
    SectionHead head(600, leading, toolbar);
    // The column's edges, seen through the parts at its two ends.
    const auto column = [&] {
        return std::pair(leading->mapTo(&head, QPoint()).x(), toolbar->mapTo(&head, QPoint(toolbar->width(), 0)).x());
    };
    head.resize(1000, head.sizeHint().height());
    head.show();
    // A column of 600 in 1000 leaves 400, half on each side: 200 to 800.
    EXPECT_EQ(column(), std::pair(200, 800));
    head.resize(500, head.height());
    // At 500 the column no longer fits and gives way to margins of 28, so it runs from 28 to 500 -
    // 28 = 472.
    EXPECT_EQ(column(), std::pair(28, 472));
}

TEST_F(Controls, TipIsAtLeast150WideAndIgnoresThePointer)
{
    Tip tip(QStringLiteral("Mon"), {});
    // A short title and no rows would need less, so this shows the minimum width; the long series
    // label below shows that it is not a cap.
    EXPECT_EQ(tip.sizeHint().width(), 150);
    // Qt passes mouse events through such a widget to whatever lies beneath, so a tip does not
    // disturb the hovering under it.
    EXPECT_TRUE(tip.testAttribute(Qt::WA_TransparentForMouseEvents));
    Tip wide(QStringLiteral("Mon"), {{BW::teal(), QStringLiteral("A very long series label that pushes"), QStringLiteral("12")}});
    EXPECT_GT(wide.sizeHint().width(), 150);
}

TEST_F(Controls, LogoIsASquareCentredInItsSpace)
{
    BramwickLogo logo;
    logo.resize(100, 60);
    // The side is the smaller dimension, 60, and the spare width is split: (100 - 60) / 2 = 20.
    EXPECT_EQ(logo.logoRect(), QRectF(20, 0, 60, 60));
    // The logo is decoration, so assistive tools are told that it is invisible.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&logo)->state().invisible);
    EXPECT_EQ(pixel(&logo, QPoint(50, 3)).rgb(), QColor(0x2F, 0x45, 0xE6).rgb());
}

TEST_F(Controls, ExternalLinkOpensOnlyWebAddressesThroughTheEnvironment)
{
    QWidget host;
    QList<QUrl> opened;
    // Puts a recording action into the host's environment, so a click adds to the list and no
    // browser is opened.
    Environment::install(&host).set(EnvironmentKeys::openURL,
                                    OpenURLAction::custom([&](const QUrl& url) { opened.append(url); }));
    auto* web = new ExternalLink(QStringLiteral("Privacy"), QUrl(QStringLiteral("https://example.org/privacy")), &host);
    EXPECT_EQ(web->title(), QStringLiteral("Privacy \u2197"));
    EXPECT_EQ(web->toolTip(), QStringLiteral("https://example.org/privacy"));
    host.show();
    click(web);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/privacy"))});
    // Covers a local file, a script, a mail address, a web scheme without a host and an unknown
    // scheme. The links are clicked as well as asked, and the list must still hold the one entry
    // from before.
    for (const char* unsafe :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "http://", "dodizavudi://x"}) {
        auto* link = new ExternalLink(QStringLiteral("x"), QUrl(QString::fromLatin1(unsafe)), &host);
        click(link);
        EXPECT_FALSE(ExternalLink::opens(link->url())) << unsafe;
    }
    EXPECT_EQ(opened.size(), 1);
    // QUrl lowers the case of the scheme, so capitals must not make a web address fail.
    EXPECT_TRUE(ExternalLink::opens(QUrl(QStringLiteral("HTTP://example.org"))));
}

TEST_F(Controls, DropdownShowsTheFirstMatchAndWritesThePickedValue)
{
    // Two options share the value 2 on purpose, to show which one wins.
    const QList<BWDropdownOption> options = {{1, QStringLiteral("One")},
                                              {2, QStringLiteral("Two")}, {2, QStringLiteral("Deux")}};
    EXPECT_EQ(BWDropdown::current(options, 2), QStringLiteral("Two"));
    // A value without an option, or an empty list, gives an empty string rather than the first
    // option.
    EXPECT_EQ(BWDropdown::current(options, 9), QString());
    EXPECT_EQ(BWDropdown::current({}, 1), QString());
    BWDropdown dropdown(QStringLiteral("Units"), options, 2, 120);
    EXPECT_EQ(dropdown.sizeHint().width(), 120);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&dropdown);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Units"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Two"));
    QMenu* menu = dropdown.menu();
    ASSERT_EQ(menu->actions().size(), 3);
    // The check mark goes to the first of the two rows with value 2, matching the text that is
    // shown.
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    EXPECT_FALSE(menu->actions().at(2)->isChecked());
    QSignalSpy changed(&dropdown, &BWDropdown::selectionChanged);
    // Triggering the menu's action stands in for picking the row: it must write the value and emit
    // one change.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(dropdown.selection(), QVariant(1));
    EXPECT_EQ(changed.count(), 1);
    // No option has the value 7, so no row may be checked.
    BWDropdown none(QStringLiteral("Units"), options, 7, 40);
    for (QAction* row : none.menu()->actions())
        EXPECT_FALSE(row->isChecked());
    // The last argument is a minimum: a label that needs more room widens the dropdown well past
    // 40.
    BWDropdown longer(QStringLiteral("Units"), {{1, QStringLiteral("A label far longer than the minimum")}}, 1, 40);
    EXPECT_GT(longer.sizeHint().width(), 150);
}

// Reopening the menu reuses its one exclusive group, which holds only the rows of the latest opening.
TEST_F(Controls, DropdownKeepsOneGroupAcrossOpenings)
{
    BWDropdown dropdown(QStringLiteral("Units"), {{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}}, 1, 80);
    for (int opening = 0; opening < 100; ++opening)
        dropdown.menu();
    // Fetched again after the loop, because the rows to check and trigger are those of the latest
    // opening.
    QMenu* menu = dropdown.menu();
    EXPECT_EQ(menu->findChildren<QActionGroup*>().size(), 1);
    EXPECT_EQ(dropdown.group()->actions().size(), 2);
    // Picking the second row must uncheck the first, which shows that the one remaining group is
    // still exclusive.
    menu->actions().at(1)->trigger();
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_EQ(dropdown.selection(), QVariant(2));
}

TEST_F(Controls, SearchFieldClearsWithItsButtonAndEscape)
{
    BWSearchField search(QStringLiteral("Search"), QString(), QStringLiteral("Clear"), 240);
    search.show();
    EXPECT_EQ(search.width(), 240);
    auto* clear = TestSupport::widgetNamed<IconButton>(&search, QStringLiteral("Clear"), QAccessible::Button);
    ASSERT_TRUE(clear);
    // The clear button is there just while there is text: hidden at first, shown by typing and
    // hidden again by its own click.
    EXPECT_FALSE(clear->isVisible());
    search.field()->setText(QStringLiteral("a"));
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->toolTip(), QStringLiteral("Clear"));
    click(clear);
    EXPECT_EQ(search.text(), QString());
    EXPECT_FALSE(clear->isVisible());

    search.setText(QStringLiteral("steps"));
    key(search.field(), Qt::Key_Escape);
    EXPECT_EQ(search.text(), QString());
    // The spy is attached once the field is empty, so it sees the second Escape alone. Clearing an
    // empty field must not report a change.
    QSignalSpy changed(&search, &BWSearchField::textChanged);
    key(search.field(), Qt::Key_Escape);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(Controls, SearchFieldTakesTheAccentWhileFocused)
{
    BWSearchField search(QStringLiteral("Search"), QString(), QStringLiteral("Clear"), std::nullopt);
    search.show();
    // A field can take focus only in an active window. Where the platform grants none, the test is
    // skipped instead of failing.
    QApplication::setActiveWindow(&search);
    search.field()->setFocus();
    if (!search.field()->hasFocus())
        GTEST_SKIP() << "the offscreen platform gave no focus";
    EXPECT_TRUE(search.isFocused());
    // The border is drawn over the field's fill: the accent at 0.7 tints it teal, the unfocused line greys it.
    const QColor focused = pixel(&search, QPoint(search.width() / 2, 0));
    search.field()->clearFocus();
    const QColor unfocused = pixel(&search, QPoint(search.width() / 2, 0));
    // Three checks tell the colours apart without fixing exact values: focused is clearly greener
    // than unfocused, its green is more than twice its red, and unfocused has nearly equal red and
    // green, which is grey.
    EXPECT_GT(focused.green(), unfocused.green() + 50);
    EXPECT_GT(focused.green(), 2 * focused.red());
    EXPECT_NEAR(unfocused.red(), unfocused.green(), 4);
}

TEST_F(Controls, ToggleFlipsFromAnywhereOnItsRowAndReportsItsValue)
{
    BWToggle toggle(QStringLiteral("Sync at night"), false);
    // Made wider than its content so that there is an empty stretch between label and switch to
    // click on.
    toggle.resize(300, toggle.sizeHint().height());
    toggle.show();
    QSignalSpy toggled(&toggle, &BWToggle::clicked);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&toggle);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("0"));
    click(&toggle, {150, 5}); // the empty middle of the row
    EXPECT_TRUE(toggle.isOn());
    // Read straight after the click without waiting, so the knob must jump when motion is reduced.
    EXPECT_EQ(toggle.knobPosition(), 1);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("1"));
    EXPECT_TRUE(accessible->state().checked);
    ASSERT_EQ(toggled.count(), 1);
    // Setting the value from code has to move the knob too, not just the stored state.
    toggle.setOn(false);
    EXPECT_EQ(toggle.knobPosition(), 0);
    // The switch sits at the trailing end: its track is drawn there in the off fill.
    EXPECT_GT(pixel(&toggle, QPoint(toggle.width() - 18, toggle.height() / 2 - 8)).alpha(), 0);

    // The checkbox look starts on here, so the click has to turn it off.
    BWToggle box(QStringLiteral("Remember"), true, BWToggle::Look::bwCheckbox);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Value), QStringLiteral("1"));
    box.show();
    click(&box);
    EXPECT_FALSE(box.isOn());
}

// A toggle whose look springs follows every new value with the spring, overshooting on the way, and
// a change from outside springs too.
TEST_F(Controls, ASpringToggleSpringsToEveryNewValue)
{
    using namespace std::chrono_literals;
    pin({}, false);
    // Declared in the order they depend on one another: the animation clock reads this time and
    // the toggle uses that clock, so both must outlive the toggle. Time stands still until the
    // test advances it, which makes the spring repeatable.
    Platform::ManualClock time;
    AnimationClock clock{time};
    ToggleControl toggle(QStringLiteral("I agree"), false, BramwickUICore::SpringMath{0.3, 0.5}, nullptr, clock);
    toggle.resize(200, 20);
    toggle.show();
    // The furthest the knob goes towards the target, and where it rests.
    const auto follow = [&](qreal towards) {
        qreal furthest = toggle.knobPosition();
        for (int frame = 0; frame < 120; ++frame) {
            time.advance(16ms);
            furthest =
                towards > 0.5 ? std::max(furthest, toggle.knobPosition()) : std::min(furthest, toggle.knobPosition());
        }
        return std::pair{furthest, toggle.knobPosition()};
    };
    click(&toggle);
    ASSERT_TRUE(toggle.isOn());
    // The state flips at once while the knob is still near its start, as no time has passed yet.
    EXPECT_LT(toggle.knobPosition(), 0.5) << "the knob has only started";
    const auto [over, on] = follow(1);
    // More than 5 % past the target on the way up, and the same past 0 on the way down; a motion
    // that merely eased in would stop at the target.
    EXPECT_GT(over, 1.05) << "a loose spring overshoots";
    EXPECT_NEAR(on, 1, 0.01);
    toggle.setOn(false);
    EXPECT_GT(toggle.knobPosition(), 0.5) << "a change from outside springs as well";
    const auto [under, off] = follow(0);
    EXPECT_LT(under, -0.05);
    EXPECT_NEAR(off, 0, 0.01);
}

TEST_F(Controls, MenuButtonOpensTheCallersItemsAndLightsUp)
{
    auto* items = new QMenu;
    items->addAction(QStringLiteral("Export"));
    BWMenuButton button(QStringLiteral("More"), QStringLiteral("plus"), items);
    button.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->role(), QAccessible::ButtonMenu);
    const QPoint fill(button.width() / 2, 2);
    const QColor rest = pixel(&button, fill);
    enter(&button, {10, 10});
    EXPECT_GT(pixel(&button, fill).alpha(), rest.alpha());
    // The button becomes the parent of the caller's menu, so under Qt's ownership it deletes the
    // menu with itself.
    EXPECT_EQ(items->parent(), &button);
}

TEST_F(Controls, ChoiceTilesReportClicksAndShowTheActiveOne)
{
    ChoiceTile tile(QStringLiteral("Dark"), QStringLiteral("Always dark"), QStringLiteral("checkmark"), false);
    tile.resize(300, 60);
    tile.show();
    QSignalSpy clicked(&tile, &ClickableControl::clicked);
    // Far from the text at the left, to show that the whole tile takes the click. It also leaves
    // the pointer over the tile for the hover colour read below.
    click(&tile, {280, 30});
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(tile.isActive());
    // This minimum holds regardless of the 60 set above, so a layout cannot squeeze the tile below
    // 52.
    EXPECT_GE(tile.minimumHeight(), 52);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&tile)->state().selected);

    const QPoint fill(150, 3);
    const QColor hovered = pixel(&tile, fill);
    tile.setActive(true);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&tile)->state().selected);
    const QColor active = pixel(&tile, fill);
    EXPECT_NE(active, hovered);
    leave(&tile);
    // The active fill wins over hovering: it is the same with the pointer on the tile and after it
    // has left.
    EXPECT_EQ(pixel(&tile, fill), active);
    EXPECT_EQ(tile.findChild<SymbolView*>()->sizeHint().width(), 15);

    auto* preview = new QWidget;
    preview->setFixedSize(20, 10);
    PreviewChoiceTile previewTile(QStringLiteral("Compact"), false, preview);
    previewTile.resize(200, previewTile.sizeHint().height());
    previewTile.show();
    // The preview is just 10 high, so the height of at least 34 comes from the well around it.
    EXPECT_GE(preview->parentWidget()->height(), 34) << "the preview's well";
    auto* title = TestSupport::widgetNamed<CSSText>(&previewTile, QStringLiteral("Compact"), QAccessible::StaticText);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->css().weight, QFont::Normal);
    previewTile.setActive(true);
    // Activating the tile changes the title in place: the label found before must turn semibold
    // and bone coloured.
    EXPECT_EQ(title->css().weight, QFont::DemiBold);
    EXPECT_EQ(title->color(), BW::bone());
}

TEST_F(Controls, ShowMoreAppearsOnlyForLongerListsAndFlips)
{
    // Takes the number of items, then the limit, and the items must exceed the limit. Five of five
    // need no link, six of five do, and 0 against -1 shows that no special case is made for a
    // negative limit.
    EXPECT_FALSE(ShowMore::isShown(5, 5));
    EXPECT_TRUE(ShowMore::isShown(6, 5));
    EXPECT_TRUE(ShowMore::isShown(0, -1));
    ShowMore more(6, 5, false, QStringLiteral("Show more"), QStringLiteral("Show less"));
    more.show();
    auto* link = TestSupport::widgetNamed<LinkButton>(&more, QStringLiteral("Show more"), QAccessible::Button);
    ASSERT_TRUE(link);
    QSignalSpy expanded(&more, &ShowMore::expandedChanged);
    click(link);
    // The click swaps the visible title, and the accessible name has to follow it; the same link
    // stays in use.
    EXPECT_EQ(link->title(), QStringLiteral("Show less"));
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(link), QStringLiteral("Show less"));
    ASSERT_EQ(expanded.count(), 1);
    // The signal carries the new state, here expanded.
    EXPECT_TRUE(expanded.at(0).at(0).toBool());
    QWidget list;
    auto* column = new QVBoxLayout(&list);
    auto* hidden = new ShowMore(5, 5, false, QStringLiteral("Show more"), QStringLiteral("Show less"));
    column->addWidget(hidden);
    list.show();
    EXPECT_FALSE(hidden->isVisible());
    // A link that is not needed must take no room: the column's height is its two margins and
    // nothing else.
    EXPECT_EQ(column->sizeHint().height(), column->contentsMargins().top() + column->contentsMargins().bottom());
}

TEST_F(Controls, StepperAsksTheCallerOncePerClickAndKeepsItsValueField)
{
    // The stepper keeps no number. It emits a request per click, and the caller sets the text to
    // show, starting here with none.
    BWStepper stepper(QStringLiteral("Goal"), QString(), QStringLiteral("Less"), QStringLiteral("More"));
    stepper.show();
    auto* less = TestSupport::widgetNamed<IconButton>(&stepper, QStringLiteral("Less"), QAccessible::Button);
    auto* more = TestSupport::widgetNamed<IconButton>(&stepper, QStringLiteral("More"), QAccessible::Button);
    ASSERT_TRUE(less && more);
    EXPECT_GE(stepper.sizeHint().width(), 104);
    // QRect::right() is the last column inside, so the extra 1 gives the true gap. With less
    // ending at column 25 and more starting at 78, the gap is 78 - 25 - 1 = 52, and it must be
    // there even while the text is empty.
    EXPECT_GE(more->x() - less->geometry().right() - 1, 52) << "room for the value between the buttons";
    QSignalSpy down(&stepper, &BWStepper::decrement);
    QSignalSpy up(&stepper, &BWStepper::increment);
    click(less);
    click(less);
    click(more);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(less->toolTip(), QStringLiteral("Less"));
    // The text set by the caller is read out as the value, and the label stays the name.
    stepper.setText(QStringLiteral("8 000"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&stepper);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Goal"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("8 000"));
}

TEST_F(Controls, SettingRowKeepsTheControlAtTheTrailingEdge)
{
    auto* control = new QWidget;
    control->setFixedSize(40, 20);
    SettingRow row(QStringLiteral("Sync"), QStringLiteral("A long explanation that wraps over several lines when the row is narrow"), control);
    // The height depends on the width because the explanation wraps, so it is asked for at the 260
    // used here.
    row.resize(260, row.heightForWidth(260));
    row.show();
    // Columns run from 0 to 259 in a row 260 wide, so the control sits flush with the trailing
    // edge.
    EXPECT_EQ(control->geometry().right(), 259);
    // Well above the control's own 20, so the height comes from the wrapped text.
    EXPECT_GT(row.height(), 60);
}

} // namespace
