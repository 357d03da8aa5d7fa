// Renders the strip, the cards and the marks from the answers recorded from the stand-in core, light and
// dark, to PNGs under the build folder, to look at them.
#include "DodiZavudiUITests/PageTestSupport.h"

#include "BramwickUI/Cards/BramwickLogo.h"
#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/KPI/KPICard.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIStrip.h"
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"
#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingOverviewCard.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// Each test hands `render` a name and a function that builds a widget, and gets one picture per
// look.
class BrandRenderTest : public UITest::PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        welcomeHidden();
        loadWith(recorded());
        // The tests dereference the view without asking again. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(store->view());
    }

    // Builds the content on a dashboard ground in both looks, lets `prepare` act on it, and saves it.
    void render(const QString& name, QSize size, const std::function<QWidget*()>& build,
                const std::function<void(QWidget*)>& prepare = {})
    {
        for (const bool dark : {false, true}) {
            pin({.dark = dark});
            // Each look gets its own window, made after the look is pinned. `build` therefore runs
            // twice and must return a new widget each time, which the layout hands to this window
            // to own.
            UITest::Host host(size);
            // Set before `build`, so the content finds the right surface while it is being
            // constructed.
            host.environment().set(DashboardKeys::surfaceChoice, dark ? SurfaceChoice::dark : SurfaceChoice::light);
            auto* layout = new QVBoxLayout(&host.window);
            layout->setContentsMargins(16, 16, 16, 16);
            QWidget* content = build();
            layout->addWidget(content);
            // Takes up the spare height, so the content stays at the top in its own height.
            layout->addStretch(1);
            host.window.setAutoFillBackground(true);
            QPalette ground;
            // Read from the host's environment, so it follows the surface chosen above;
            // autoFillBackground paints it behind the content.
            ground.setColor(QPalette::Window, paletteOf(&host.window).bg);
            host.window.setPalette(ground);
            host.show();
            // Runs after the window is shown, when the content has its size and can be focused or
            // hovered.
            if (prepare)
                prepare(content);
            // Handling events can queue more work, such as layouts and repaints, so several rounds
            // pass before the picture is taken.
            for (int turn = 0; turn < 8; ++turn)
                QCoreApplication::processEvents();
            // Gives names like "brand-strip-dark.png". `name` has to differ between calls, or a
            // later picture replaces an earlier one.
            const QString file =
                QStringLiteral("%1/brand-%2-%3.png").arg(UITest::renderFolder(), name, dark ? u"dark"_qs : u"light"_qs);
            EXPECT_TRUE(host.window.grab().toImage().save(file)) << file.toStdString();
        }
    }
};

} // namespace

TEST_F(BrandRenderTest, StripAndLogo)
{
    render(QStringLiteral("strip"), QSize(900, 300), [&] { return new KPIStrip(*store, store->view()->kpis); });
    render(
        QStringLiteral("strip-active"), QSize(600, 400),
            [&] {
                // A copy, so the help added to the first KPI stays out of the store and the other
                // pictures.
                QList<DodiZavudiKit::DashboardKPI> kpis = store->view()->kpis;
                kpis[0].help = DodiZavudiKit::DashboardKPI::Help{u"Sleep"_qs, u"Time asleep."_qs, u"Oura"_qs};
                // The focus set below lives in the store and not in the strip, so it is still
                // there when the second look builds a new strip.
                return new KPIStrip(*store, kpis);
            },
            [&](QWidget*) {
                // Focusing the active KPI again would clear it.
                if (!store->isKPIFocused(store->view()->kpis[1]))
                    store->focusKPI(store->view()->kpis[1].id);
            });
    render(QStringLiteral("logo"), QSize(200, 140), [] { return new BramwickUI::BramwickLogo; });
}

TEST_F(BrandRenderTest, MarksPlainAndHovered)
{
    // Two sizes, plain and hovered, in two looks: eight pictures, from "mark-small" to
    // "mark-medium-hovered".
    for (const bool hovered : {false, true})
        for (const auto size : {LumoMark::Size::small, LumoMark::Size::medium})
            render(
                QStringLiteral("mark-%1%2").arg(size == LumoMark::Size::small ? u"small"_qs : u"medium"_qs,
                                                hovered ? u"-hovered"_qs : QString()),
                               QSize(320, 90),
                               [&] {
                                   auto* mark = new LumoMark(store->text(u"health.partOf"_qs),
                                                             store->text(u"health.lumoMarkAria"_qs), size);
                                   return mark;
                               },
                               [&](QWidget* mark) {
                                   // The pointer enters at the middle of the mark, whose width and
                                   // height are known by now.
                                   if (hovered)
                                       UITest::enter(mark, QPointF(mark->width() / 2.0, mark->height() / 2.0));
                               });
}

TEST_F(BrandRenderTest, NoticesAndHeader)
{
    // Nothing is clicked in these pictures, so an empty handler is enough.
    const auto noSettings = [](std::optional<SettingsSection>) {};
    render(QStringLiteral("notice-hidden"), QSize(520, 160), [&] {
        return new NoticeCard(
            *store, DodiZavudiKit::AllHiddenHint{u"Every section of this page is hidden."_qs, u"Show sections"_qs},
            noSettings);
    });
    render(QStringLiteral("notice-empty"), QSize(520, 200), [&] {
        return new NoticeCard(
            *store, DodiZavudiKit::EmptyPeriodHint{u"No data for this period yet."_qs, u"Data status"_qs}, noSettings);
    });
    render(QStringLiteral("header"), QSize(420, 80), [] {
        return new SectionCardHeader({u"moon"_qs, u"Sleep"_qs, u"Ø 7 h 50 min"_qs,
                                      DodiZavudiKit::DashboardKPI::Help{u"Sleep"_qs, u"Time asleep."_qs, u"Oura"_qs},
                                      std::nullopt},
                                     15);
    });
}

TEST_F(BrandRenderTest, SourcesAndTraining)
{
    // Finds a section by its id and returns a copy. An unknown id is reported as a failure that
    // names it.
    const auto section = [&](const QString& id) {
        for (const auto& each : store->view()->sections)
            if (each.id() == id)
                return each;
        ADD_FAILURE() << id.toStdString();
        return store->view()->sections.first();
    };
    render(QStringLiteral("sources"), QSize(640, 240), [&] {
        return new SourcesCard(*store, *section(u"sources"_qs).as<DodiZavudiKit::SourcesSection>());
    });
    render(QStringLiteral("training"), QSize(640, 240), [&] {
        return new TrainingCard(*section(u"training"_qs).as<DodiZavudiKit::TrainingSection>());
    });
    // Built once and captured by reference, so both looks show the same content.
    DodiZavudiKit::WidgetTraining content;
    // The dereferenced section is copied into `form` here, before the temporary returned by
    // `section` ends with the statement.
    content.form = *section(u"training"_qs).as<DodiZavudiKit::TrainingSection>();
    // Filled in by hand, so the line about the latest workout does not depend on the recorded
    // answers.
    content.latest = DodiZavudiKit::WorkoutListEntry{u"2026-12-16T07:00"_qs, u"Dec 16"_qs, u"Running"_qs, u"5.2 mi"_qs,
                                                     u"running"_qs};
    render(QStringLiteral("training-overview"), QSize(420, 240), [&] {
        return new TrainingOverviewCard(u"Training"_qs, content, store->text(u"macos.training.latest"_qs), [] {});
    });
}
