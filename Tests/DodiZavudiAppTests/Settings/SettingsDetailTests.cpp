#include "SettingsViewFixture.h"

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"
#include "TestSupport/AccessibleLookup.h"

using namespace DodiZavudiApp;
using DodiZavudiUI::SettingsSection;

namespace {

// A page that remembers which section it was made for.
class MadePage : public QWidget {
public:
    explicit MadePage(SettingsSection made) : section(made) {}
    SettingsSection section;
};

class SettingsDetailTest : public SettingsViewTest {
protected:
    // Only three sections get a maker, so the others can show what happens without one. The makers
    // capture the fixture, so the table must not outlive it.
    SettingsPageMakers makers()
    {
        SettingsPageMakers table;
        for (const SettingsSection section :
             {SettingsSection::allgemein, SettingsSection::oura, SettingsSection::polar})
            table.insert(section, [this, section](const SettingsPageContext& context) -> QWidget* {
                // Compares addresses: the page must be given the very store of the test and not a
                // copy.
                EXPECT_EQ(&context.store, store.get());
                ++made;
                return new MadePage(section);
            });
        return table;
    }

    SettingsSection shown(const SettingsDetail& detail)
    {
        settle();
        const auto* page = TestSupport::shownChild<MadePage>(&detail);
        // ueber stands for no made page. It has no maker in the table, so it cannot be mistaken
        // for a real result.
        return page ? page->section : SettingsSection::ueber;
    }

    int made = 0;
};

TEST_F(SettingsDetailTest, MakesAFreshPageForEachSelectionAndNoneForTheSameOne)
{
    SettingsDetail detail({model(), *store}, makers());
    EXPECT_EQ(shown(detail), SettingsSection::allgemein);
    EXPECT_EQ(made, 1);

    model().setSettingsSection(SettingsSection::allgemein);
    EXPECT_EQ(made, 1) << "the same section keeps its page";

    model().setSettingsSection(SettingsSection::oura);
    // A QPointer becomes null when its widget is deleted, which shows that the page was destroyed
    // and not just hidden.
    QPointer<QWidget> oura = TestSupport::shownChild(&detail);
    model().setSettingsSection(SettingsSection::polar);
    EXPECT_EQ(shown(detail), SettingsSection::polar);
    EXPECT_TRUE(oura.isNull()) << "the other own-client page is gone with its typed values";
    model().setSettingsSection(SettingsSection::oura);
    EXPECT_EQ(shown(detail), SettingsSection::oura);
    EXPECT_NE(TestSupport::shownChild(&detail), oura);
    // One page each for allgemein, oura and polar, and a second one for the return to oura.
    EXPECT_EQ(made, 4);

    model().setSettingsSection(SettingsSection::whoop);
    settle();
    EXPECT_TRUE(TestSupport::shownChild<SettingsPage>(&detail)) << "a section without its page shows the bare frame";
}

} // namespace
