/*
 * Exercises layout editing: moving, hiding and resetting sections, and the pure layout operations
 * behind them. An edit changes the shown rows at once and sends the whole layout through
 * layout.set; the view is loaded again when the latest save is answered or fails. The fixture
 * class brings the store into editing mode first, since its row helpers read the edit part of the
 * view. That takes two dashboard.view calls, so the first load a test starts itself has index 2.
 */
#include "DashboardStoreFixture.h"

#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

using S = DashboardSectionID;

// The labels "show", "hide" and "tag" are deliberately unlike the texts the store writes itself,
// so a test can tell which rows were rewritten. A visible row has no hiddenTag member, so the tag
// is inserted together with its trailing comma.
QString editRow(DashboardSectionID id, bool hidden)
{
    const QString name = rawValue(id);
    return uR"({"id":"%1","name":"%1","hidden":%2,"halfWidth":false,"moveLabel":"m","toggleLabel":"%3",%4"empty":"e"})"_s
        .arg(name, hidden ? u"true"_s : u"false"_s, hidden ? u"show"_s : u"hide"_s,
             hidden ? u"\"hiddenTag\":\"tag\","_s : QString());
}

QString editAnswer(const QList<DashboardSectionID>& order, const QList<DashboardSectionID>& hidden)
{
    QStringList rows;
    for (const DashboardSectionID id : order)
        rows.append(editRow(id, hidden.contains(id)));
    return answer({}, uR"(,"edit":{"hint":"h","reset":"r","done":"d","sections":[%1]})"_s.arg(rows.join(u',')));
}

} // namespace

class DashboardLayoutEditingTest : public DashboardStoreTest {
protected:
    void startEditing(const QList<DashboardSectionID>& order, const QList<DashboardSectionID>& hidden = {})
    {
        loadWith(answer());
        auto task = store->startEditing();
        EXPECT_EQ(lastCall(u"dashboard.view"_s)->params,
                  JSONValue::parse(R"({"days":14,"compare":null,"editing":true})"));
        Fake::answerJSON(lastCall(u"dashboard.view"_s), editAnswer(order, hidden));
    }

    // Needs a view with an edit part, so startEditing must have run before.
    QList<DashboardSectionID> rowOrder() const
    {
        QList<DashboardSectionID> ids;
        for (const auto& row : store->view()->edit->sections)
            ids.append(row.id);
        return ids;
    }

    const DashboardEditView::Section& row(DashboardSectionID id) const
    {
        for (const auto& r : store->view()->edit->sections)
            if (r.id == id)
                return r;
        // Throwing ends the test with a failure, where no valid reference could be returned.
        throw std::runtime_error("no row");
    }
};

TEST_F(DashboardLayoutEditingTest, MovesSendTheWholeLayoutAndShowItAtOnce)
{
    startEditing({S::sleep, S::body, S::activity, S::nutrition});
    auto onto = store->moveSectionOnto(S::sleep, S::activity);
    // The moved section takes the target's index. Going down, sleep lands behind activity at index
    // 2; going up, nutrition lands before body at index 0.
    EXPECT_EQ(rowOrder(), (QList<S>{S::body, S::activity, S::sleep, S::nutrition}));
    EXPECT_EQ(lastCall(u"layout.set"_s)->params,
              JSONValue::parse(R"({"order":["body","activity","sleep","nutrition"],"hidden":[]})"));
    auto up = store->moveSectionOnto(S::nutrition, S::body);
    EXPECT_EQ(rowOrder(), (QList<S>{S::nutrition, S::body, S::activity, S::sleep}));

    // Only the latest change reloads.
    saved(backend.call(u"layout.set"_s, 0));
    // The two calls so far came from entering editing mode; the answer to the outdated first save
    // adds none.
    EXPECT_EQ(backend.count(u"dashboard.view"_s), 2);
    saved(backend.call(u"layout.set"_s, 1));
    EXPECT_EQ(backend.count(u"dashboard.view"_s), 3);

    const qsizetype saves = backend.count(u"layout.set"_s);
    // Moving the first row up, the last row down, or a row onto itself changes nothing and so must
    // not cost a save.
    auto first = store->moveSectionBy(S::nutrition, -1);
    auto self = store->moveSectionOnto(S::body, S::body);
    auto last = store->moveSectionBy(S::sleep, 1);
    EXPECT_EQ(backend.count(u"layout.set"_s), saves);
}

TEST_F(DashboardLayoutEditingTest, ALoadStartedBeforeAnEditIsDropped)
{
    startEditing({S::sleep, S::body});
    auto stale = store->load();
    auto move = store->moveSectionBy(S::sleep, 1);
    // This answer still carries the order from before the move. Publishing it would undo the edit
    // on screen, yet the load must count as finished.
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 2), editAnswer({S::sleep, S::body}, {}));
    EXPECT_EQ(rowOrder(), (QList<S>{S::body, S::sleep}));
    EXPECT_FALSE(store->loading());
}

TEST_F(DashboardLayoutEditingTest, ToggleAndResetRewriteTheTextsOfChangedRows)
{
    startEditing({S::sleep, S::body, S::vitals}, {S::vitals});
    auto hide = store->toggleSection(S::sleep);
    // A newly hidden section is appended, so the hidden list follows the order of hiding and not
    // that of the rows.
    EXPECT_EQ(lastCall(u"layout.set"_s)->params,
              JSONValue::parse(R"({"order":["sleep","body","vitals"],"hidden":["vitals","sleep"]})"));
    EXPECT_EQ(row(S::sleep).toggleLabel, u"sleep zeigen"_s);
    EXPECT_EQ(row(S::sleep).hiddenTag, u"Ausgeblendet"_s);
    // The body row did not change and keeps the text from the answer.
    EXPECT_EQ(row(S::body).toggleLabel, u"hide"_s);

    auto reset = store->resetLayout();
    const JSONValue standard = DashboardLayoutOps::standard().encode();
    EXPECT_EQ(lastCall(u"layout.set"_s)->params, standard);
    // Every row that became visible again shows the hide action and no tag.
    for (const S id : {S::sleep, S::vitals}) {
        EXPECT_FALSE(row(id).hidden);
        EXPECT_EQ(row(id).toggleLabel, rawValue(id) + u" ausblenden"_s);
        EXPECT_EQ(row(id).hiddenTag, std::nullopt);
    }
}

TEST_F(DashboardLayoutEditingTest, AFailedSaveReloadsAndShowsItsError)
{
    startEditing(DashboardLayoutOps::standard().order);
    const qsizetype saves = backend.count(u"layout.set"_s);
    // The layout already is the standard one, so a reset has nothing to save.
    auto reset = store->resetLayout();
    EXPECT_EQ(backend.count(u"layout.set"_s), saves);

    auto first = store->toggleSection(S::sleep);
    auto second = store->toggleSection(S::body);
    // A newer save is under way, so the failure of the first is ignored.
    Fake::fail(backend.call(u"layout.set"_s, 0), RPCError::timeout());
    EXPECT_EQ(store->loadError(), std::nullopt);
    Fake::fail(backend.call(u"layout.set"_s, 1), RPCError::timeout());
    Fake::answerJSON(lastCall(u"dashboard.view"_s), editAnswer(DashboardLayoutOps::standard().order, {}));
    // The error of the save outlives the successful reload it triggered; otherwise the user would
    // see the row jump back without a reason.
    EXPECT_EQ(store->loadError(), u"Zeit um"_s);

    auto done = store->finishEditing();
    EXPECT_EQ(lastCall(u"dashboard.view"_s)->params, JSONValue::parse(R"({"days":14,"compare":null})"));
}

TEST(DashboardLayoutOpsTest, MoveToggleAndRowSpans)
{
    const DashboardLayout layout{{S::sleep, S::body, S::activity}, {}};
    // Distances beyond either end stop there: sleep moved by 10 becomes last, activity moved by -3
    // becomes first.
    EXPECT_EQ(DashboardLayoutOps::move(layout, S::sleep, 10).order, (QList<S>{S::body, S::activity, S::sleep}));
    EXPECT_EQ(DashboardLayoutOps::move(layout, S::activity, -3).order, (QList<S>{S::activity, S::sleep, S::body}));
    // A section that is not in the order leaves the layout as it is.
    EXPECT_EQ(DashboardLayoutOps::move(layout, S::vitals, 0), layout);
    EXPECT_EQ(DashboardLayoutOps::toggle(DashboardLayoutOps::toggle(layout, S::body), S::sleep).hidden,
              (QList<S>{S::body, S::sleep}));
    EXPECT_TRUE(DashboardLayoutOps::toggle(DashboardLayoutOps::toggle(layout, S::body), S::body).hidden.isEmpty());

    using Spans = QList<QList<qsizetype>>;
    // Each flag says whether a section may share its row. Pairs form from the left between direct
    // neighbours, so three in a row give {0, 1} and {2}. With the last argument true, each section
    // gets a row of its own.
    EXPECT_EQ(DashboardLayoutOps::editRowSpans({true, true, false, true}, false), (Spans{{0, 1}, {2}, {3}}));
    EXPECT_EQ(DashboardLayoutOps::editRowSpans({true, false, true, true}, false), (Spans{{0}, {1}, {2, 3}}));
    EXPECT_EQ(DashboardLayoutOps::editRowSpans({true, true, true}, false), (Spans{{0, 1}, {2}}));
    EXPECT_EQ(DashboardLayoutOps::editRowSpans({}, false), Spans());
    EXPECT_EQ(DashboardLayoutOps::editRowSpans({true, true, false, false}, true), (Spans{{0}, {1}, {2}, {3}}));
}
