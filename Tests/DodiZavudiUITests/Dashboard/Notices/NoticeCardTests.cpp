/*
 * Builds the notice cards and the section card header as real widgets in a test window and checks
 * what they show and whom they call. The fixture hides the welcome and loads the recorded answer,
 * so the store has content before a card is built on it. Tests then find a control by accessible
 * name or type, press it, and read the outcome from the store, a local counter or the fixture's
 * list of settings requests. The last header test feeds one widget a series of contents, each
 * applied on top of the one before.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "TestSupport/AccessibleLookup.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::AllHiddenHint;
using DodiZavudiKit::EmptyPeriodHint;

namespace {

class NoticeCardTest : public UITest::PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        welcomeHidden();
        loadWith(recorded());
    }
    ShowSettings recordSettings()
    {
        // The callback captures the fixture and appends to its list, so it must not be called
        // after the test has ended. A request without a section is recorded too, as an empty
        // optional, which lets a test count requests as well as compare them.
        return [this](std::optional<SettingsSection> section) { opened.append(section); };
    }
    static SurfaceHooksRef hooksWith(std::function<void()> customize)
    {
        // The arguments are positional and customize is the sixth. A null function passed here
        // yields hooks that exist but have nothing to customize with, which is a different case
        // from having no hooks at all.
        return std::make_shared<DashboardSurfaceHooks>(true, std::nullopt, std::nullopt, nullptr, nullptr,
                                                       std::move(customize), nullptr, nullptr, nullptr);
    }
    QList<std::optional<SettingsSection>> opened;
    const AllHiddenHint hidden{u"Every section of this page is hidden."_qs, u"Show sections"_qs};
};

DashboardText* textNamed(const QWidget* root, const QString& text)
{
    return TestSupport::widgetNamed<DashboardText>(root, text);
}

InfoButton* infoNamed(const QWidget* root, const QString& label)
{
    // Asks for the button role as well as the name, so a plain text with the same wording is not
    // taken for the (i).
    return TestSupport::widgetNamed<InfoButton>(root, label, QAccessible::Button);
}

} // namespace

TEST_F(NoticeCardTest, AllHidden_theHostsCustomizeComesFirst_elseTheStoreEdits)
{
    struct Case {
        const char* name;
        bool hooks;
        bool customizeSet;
        bool storeEdits;
    };
    const Case cases[] = {{"no hooks", false, false, true},
                          {"hooks without customize", true, false, true},
                          {"hooks with customize", true, true, false}};
    for (const Case& c : cases) {
        // The store is shared by all rows of the table and the first two leave it editing. Without
        // ending that here, the next row would start in edit mode and its result would prove
        // nothing.
        if (store->editingLayout())
            auto finish = store->finishEditing();
        ASSERT_FALSE(store->editingLayout());
        int customized = 0;
        // Each row gets a window of its own, so hooks set for one row do not reach the next. The
        // counter is declared before it and therefore outlives the card whose hook refers to it.
        UITest::Host host;
        // The hooks go into the environment before the card is created. With no hooks the key is
        // left unset rather than set to null.
        if (c.hooks)
            host.environment().set(DashboardKeys::dashboardSurfaceHooks,
                                   hooksWith(c.customizeSet ? std::function<void()>([&] { ++customized; }) : nullptr));
        auto* card = new NoticeCard(*store, hidden, recordSettings(), &host.window);
        host.show();
        auto* link = TestSupport::widgetNamed<DashboardButton>(card, hidden.linkLabel, QAccessible::Button);
        ASSERT_NE(link, nullptr) << c.name;
        // The link is used from the keyboard: it takes the focus and is pressed with the space bar
        // instead of a click.
        link->setFocus();
        UITest::key(link, Qt::Key_Space);
        // The two outcomes exclude each other: with a customize hook the count is 1 and the store
        // stays out of editing, otherwise the count is 0 and the store edits.
        EXPECT_EQ(store->editingLayout(), c.storeEdits) << c.name;
        EXPECT_EQ(customized, c.customizeSet ? 1 : 0) << c.name;
    }
}

TEST_F(NoticeCardTest, EmptyPeriod_buttonOnlyWithALabel_opensDataStatus)
{
    UITest::Host host;
    auto* plain = new EmptyPeriodCard(EmptyPeriodHint{u"No data in this period."_qs, std::nullopt}, recordSettings(),
                                      &host.window);
    // The search goes through all descendants, so a button nested deeper in the card would be
    // found as well.
    EXPECT_TRUE(plain->findChildren<DashboardButton*>().isEmpty());
    auto* labelled = new NoticeCard(*store, EmptyPeriodHint{u"No data in this period."_qs, u"Data status"_qs},
                                    recordSettings(), &host.window);
    host.show();
    auto* button = labelled->findChild<DashboardButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label().text, QStringLiteral("Data status"));
    UITest::click(button);
    // Asserted rather than expected, because reading the first entry of an empty list is not
    // allowed.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), SettingsSection::datenstand);
    EXPECT_NE(labelled->findChild<EmptyPeriodCard*>(), nullptr);
}

TEST_F(NoticeCardTest, Header_helpLabelFallsBackToTheTitle_metaOnlyWhenGiven)
{
    const DodiZavudiKit::DashboardKPI::Help help{u"Sleep stages"_qs, u"Body"_qs, u"Oura"_qs};
    UITest::Host host(QSize(220, 80));
    // A help label without a help has nothing to describe, so neither an (i) nor its wording may
    // appear; the title is the only text.
    auto* bare =
        new SectionCardHeader({u"moon"_qs, u"Sleep"_qs, std::nullopt, std::nullopt, u"ignored"_qs}, 15, &host.window);
    EXPECT_TRUE(bare->findChildren<InfoButton*>().isEmpty());
    EXPECT_EQ(TestSupport::AccessibleLookup::shownNames<DashboardText>(bare), QStringList{u"Sleep"_qs})
        << "no meta text";
    auto* helped = new SectionCardHeader({u"moon"_qs, u"Sleep"_qs, std::nullopt, help, std::nullopt}, 15, &host.window);
    // The fallback is the title of the help, "Sleep stages", not the title of the card, "Sleep".
    EXPECT_NE(infoNamed(helped, u"Sleep stages"_qs), nullptr);
    auto* labelled =
        new SectionCardHeader({u"moon"_qs, u"Sleep"_qs, std::nullopt, help, u"About sleep"_qs}, 15, &host.window);
    EXPECT_NE(infoNamed(labelled, u"About sleep"_qs), nullptr);

    // A long meta text keeps its width; the title gives way.
    const QString meta = u"Average 7 h 50 min over 14 nights"_qs;
    auto* crowded = new SectionCardHeader({u"moon"_qs, u"Sleep and recovery"_qs, meta, std::nullopt, std::nullopt}, 15,
                                          &host.window);
    // A widget without a height that depends on its width answers -1, and 60 is then used instead.
    crowded->setGeometry(0, 0, 220, crowded->heightForWidth(220) > 0 ? crowded->heightForWidth(220) : 60);
    host.show();
    const DashboardText* metaText = textNamed(crowded, meta);
    const DashboardText* titleText = textNamed(crowded, u"Sleep and recovery"_qs);
    ASSERT_TRUE(metaText && titleText);
    ASSERT_TRUE(metaText->isVisible());
    EXPECT_GE(metaText->width(), metaText->fontMetrics().horizontalAdvance(meta));
    // Both geometries are relative to a parent, so the comparison only means something while the
    // two texts share one. The right edge of a QRect is x + width - 1: a title at 0 that is 50
    // wide ends at 49.
    EXPECT_LE(titleText->geometry().right(), metaText->geometry().left());
}

// New content updates the row it has: the same title and meta widgets show the new texts, and the
// (i) is made again only for another help.
TEST_F(NoticeCardTest, Header_newContentUpdatesTheRowInPlace)
{
    const DodiZavudiKit::DashboardKPI::Help sleep{u"Sleep stages"_qs, u"Body"_qs, u"Oura"_qs};
    const DodiZavudiKit::DashboardKPI::Help steps{u"Steps"_qs, u"Body"_qs, u"Apple Health"_qs};
    UITest::Host host(QSize(320, 80));
    // The header lives on the stack although it has a parent. It is declared after the host so
    // that it is destroyed first and leaves the window's children; in the other order the window
    // would delete it.
    SectionCardHeader header({u"moon"_qs, u"Sleep"_qs, u"2 of 2"_qs, sleep, std::nullopt}, 15, &host.window);
    host.show();
    DashboardText* title = textNamed(&header, u"Sleep"_qs);
    DashboardText* meta = textNamed(&header, u"2 of 2"_qs);
    InfoButton* info = infoNamed(&header, u"Sleep stages"_qs);
    ASSERT_TRUE(title && meta && info);
    // The focus is set once, before the loop, so that each step that keeps the button can show
    // that it was not taken away and given back to another widget.
    info->setFocus(Qt::TabFocusReason);

    struct Case {
        const char* what;
        SectionCardHeader::Content content;
        bool sameInfo;
        QString label;
    };
    const Case cases[] = {
        {"another meta and title keep the (i)",
         {u"moon"_qs, u"Sleep time"_qs, u"1 of 2"_qs, sleep, std::nullopt},
         true,
         u"Sleep stages"_qs},
        {"another label keeps it too",
         {u"moon"_qs, u"Sleep time"_qs, std::nullopt, sleep, u"About sleep"_qs},
         true,
         u"About sleep"_qs},
        {"another help makes a new one",
         {u"figure.walk"_qs, u"Steps"_qs, std::nullopt, steps, std::nullopt},
         false,
         u"Steps"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.setContent(c.content);
        EXPECT_EQ(textNamed(&header, c.content.title), title);
        if (c.content.meta) {
            EXPECT_EQ(textNamed(&header, *c.content.meta), meta);
        }
        // Without a meta text the widget is hidden and emptied but not deleted, so the pointer
        // taken at the start stays usable through all steps.
        EXPECT_EQ(meta->isVisibleTo(&host.window), c.content.meta.has_value());
        EXPECT_EQ(meta->text(), c.content.meta.value_or(QString()));
        InfoButton* shown = infoNamed(&header, c.label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown == info, c.sameInfo);
        if (c.sameInfo) {
            EXPECT_TRUE(info->hasFocus()) << "a kept (i) keeps the focus";
        }
        // The next step is compared with the button of this one, so sameInfo means "same as in the
        // step before", not "same as at the start".
        info = shown;
    }
    header.setContent({u"figure.walk"_qs, u"Steps"_qs, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(UITest::shownOfType<InfoButton>(&header), nullptr) << "a replaced (i) stays hidden until it is deleted";
}
