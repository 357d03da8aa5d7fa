#include "SettingsViewFixture.h"

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"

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
    SettingsPageMakers makers()
    {
        SettingsPageMakers table;
        for (const SettingsSection section :
             {SettingsSection::allgemein, SettingsSection::oura, SettingsSection::polar})
            table.insert(section, [this, section](const SettingsPageContext& context) -> QWidget* {
                EXPECT_EQ(&context.store, store.get());
                ++made;
                return new MadePage(section);
            });
        return table;
    }

    SettingsSection shown(const SettingsDetail& detail)
    {
        settle();
        const auto* page = dynamic_cast<const MadePage*>(detail.page());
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
    QPointer<QWidget> oura = detail.page();
    model().setSettingsSection(SettingsSection::polar);
    EXPECT_EQ(shown(detail), SettingsSection::polar);
    EXPECT_TRUE(oura.isNull()) << "the other own-client page is gone with its typed values";
    model().setSettingsSection(SettingsSection::oura);
    EXPECT_EQ(shown(detail), SettingsSection::oura);
    EXPECT_NE(detail.page(), oura);
    EXPECT_EQ(made, 4);

    model().setSettingsSection(SettingsSection::whoop);
    settle();
    EXPECT_TRUE(qobject_cast<SettingsPage*>(detail.page())) << "a section without its page shows the bare frame";
}

} // namespace
