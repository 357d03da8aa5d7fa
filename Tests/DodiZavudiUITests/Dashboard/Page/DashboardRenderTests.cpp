// Renders the dashboard in its states, looks and widths to PNGs under the build folder, from answers
// recorded from the stand-in core, to look at them.
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DashboardPageID;

namespace {

// One appearance to render: the name goes into the file name, dark is pinned for the fixture and
// surface is handed to the widgets through the host's environment.
struct Look {
    const char* name;
    bool dark;
    SurfaceChoice surface;
};

const Look looks[] = {{"light", false, SurfaceChoice::light},
                      {"dark", true, SurfaceChoice::dark},
                      {"neutral", true, SurfaceChoice::neutral},
                      {"graphite", true, SurfaceChoice::graphite},
                      {"clear", true, SurfaceChoice::clear}};

// Every test passes render() a callback that brings the store to the wanted state. The callback
// must go through the fixture's store member at the time it runs, since render() puts a new store
// there for each picture.
class DashboardRenderTest : public UITest::PageFixture {
protected:
    // Builds the content for a page in a look and width, brings the store to a state and saves it.
    void render(const QString& state, std::optional<DashboardPageID> page, const std::function<void()>& bringAbout,
                QList<int> widths = {1200, 800}, int height = 1000)
    {
        // Each call saves one picture per look and width, so the default widths give 5 * 2 = 10
        // files and a single width gives 5.
        for (const Look& look : looks)
            for (const int width : widths) {
                pin({.dark = look.dark});
                // A new store per picture keeps one state from leaking into the next.
                auto fresh = std::make_unique<DodiZavudiKit::DashboardStore>(
                    backend, true, UITest::recordedTexts(),
                    QStringLiteral("Lumo Health"), defaults, [] { return DodiZavudiKit::MacUnitDefaults(); });
                // After the swap, fresh holds the previous store, which lives until the end of
                // this round. It is declared before the host, so it also outlasts the host's
                // window.
                store.swap(fresh);
                UITest::Host host(QSize(width, height));
                // Set before the content is built, so that its widgets find the surface from their
                // construction on.
                host.environment().set(DashboardKeys::surfaceChoice, look.surface);
                DashboardContentOptions options;
                options.showSettings = [](auto) {};
                options.page = page;
                options.onSelectPage = [](DashboardPageID) {};
                auto* content = new DashboardContent(*store, std::move(options), &host.window);
                content->resize(host.window.size());
                host.show();
                // Runs only once the content is shown, so the picture depends on the widgets
                // following the store's changes and not just on their first build.
                bringAbout();
                // Layout requests travel up one level per turn of the event loop.
                for (int turn = 0; turn < 8; ++turn)
                    QCoreApplication::processEvents();
                const QImage image = host.window.grab().toImage();
                // The first call fills three places at once and the second the remaining one, for
                // example "overview-dark-800.png" in the render folder.
                const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(UITest::renderFolder(), state, QString::fromLatin1(look.name)).arg(width);
                EXPECT_TRUE(image.save(file)) << file.toStdString();
                // Something other than the page colour was drawn.
                const QColor ground = paletteOf(content).bg;
                bool drawn = false;
                // Looks at every seventh pixel in both directions and stops at the first that
                // differs from the ground. The top 40 rows are left out, so something drawn only
                // there does not count.
                for (int y = 40; y < image.height() && !drawn; y += 7)
                    for (int x = 0; x < image.width() && !drawn; x += 7)
                        drawn = image.pixelColor(x, y) != ground;
                EXPECT_TRUE(drawn) << file.toStdString();
                // The content refers to the store, so it goes before the next round replaces that
                // store. Deleting it also takes it out of the window's children, so the host does
                // not delete it again.
                delete content;
            }
    }

    // Shared start of the states that show a loaded page; further steps such as editing or a
    // second load build on it.
    void page(const QString& answer)
    {
        welcomeHidden();
        loadWith(answer);
    }
};

} // namespace

TEST_F(DashboardRenderTest, Pages)
{
    // The qualified name is needed: within its own initializer, the plain name would already mean
    // this variable.
    const QString recorded = UITest::PageFixture::recorded();
    render(QStringLiteral("overview"), DashboardPageID::overview, [&] { page(recorded); });
    render(QStringLiteral("sleep"), DashboardPageID::sleep, [&] { page(recorded); });
    render(QStringLiteral("workout"), DashboardPageID::workout, [&] { page(recorded); });
    render(
        QStringLiteral("workout-training"), DashboardPageID::workout,
                       [&] {
                           page(recorded);
                           QFile home(TestSupport::fixturesDir() + QStringLiteral("/answers/TrainingHomeView.json"));
                           ASSERT_TRUE(home.open(QIODevice::ReadOnly));
                           // Gives the event loop some turns in which the training page can send
                           // its own request after the page has loaded.
                           for (int turn = 0; turn < 4; ++turn)
                               QCoreApplication::processEvents();
                           // A failed ASSERT leaves only this callback; render() carries on and
                           // still saves the picture.
                           ASSERT_GT(backend.count(QStringLiteral("training.home")), 0);
                           Fake::answerJSON(last(QStringLiteral("training.home")), QString::fromUtf8(home.readAll()));
                       },
                       {1200}, 800);
}

TEST_F(DashboardRenderTest, States)
{
    const QString recorded = UITest::PageFixture::recorded();
    // No load is answered here, so the picture shows the page before it has any data.
    render(QStringLiteral("first-load"), std::nullopt, [&] { welcomeHidden(); });
    render(QStringLiteral("failed-load"), std::nullopt, [&] {
        welcomeHidden();
        // The load has to start first, as the next line fails the latest view request.
        auto task = store->load();
        Fake::fail(last(QStringLiteral("dashboard.view")), DodiZavudiKit::RPCError(-3, QStringLiteral("Timeout")));
    });
    render(QStringLiteral("busy"), DashboardPageID::overview, [&] {
        page(recorded);
        // This second load is left unanswered, so the picture is taken with the first answer still
        // on the page and the request pending.
        auto task = store->load();
    });
    render(QStringLiteral("comparison"), DashboardPageID::overview,
                          [&] { page(UITest::fixture(QStringLiteral("overview-14-compared.json"))); });
    render(QStringLiteral("banners"), DashboardPageID::overview, [&] {
        QString withBanners = recorded;
        // Adds two members to the recorded object just before its closing brace, turning {...}
        // into {...,"sourceGap":{...},"eveningTension":{...}}. The inserted text begins with a
        // comma, so the recorded object must not be empty.
        withBanners.insert(
            withBanners.lastIndexOf(QLatin1Char('}')),
            QStringLiteral(R"(,"sourceGap":{"dismissKey":"g","title":"Gaps in your sources.","lines":["Oura sent nothing since Dec 12."],"causes":"The sync may have stopped.","detailsLabel":"Show days","dismissLabel":"Hide"},)"
                                          R"("eveningTension":{"dismissKey":"t","title":"Tense evenings.","body":"Your pulse stayed high after 21:00.","nights":[{"label":"Mon","value":"64 bpm","detail":"+7"},{"label":"Tue","value":"61 bpm","detail":"+4"}],"note":"Screens and late meals raise it.","dismissLabel":"Hide"})"));
        page(withBanners);
        store->setLumoWrites(true);
    });
    render(QStringLiteral("editing"), DashboardPageID::overview, [&] {
        page(recorded);
        // Starting to edit asks for the view again; the answer below is the one with the editing
        // state.
        auto editing = store->startEditing();
        Fake::answerJSON(last(QStringLiteral("dashboard.view")),
                              UITest::fixture(QStringLiteral("overview-14-editing.json")));
    });
}
