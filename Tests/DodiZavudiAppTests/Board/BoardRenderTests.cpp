// Renders the board of every page over the stand-in's ten years of demo data, in edit mode and with
// the catalogue, at two window sizes, light and dark, to PNGs under the build folder, to look at them;
// each page's tiles must fit the page and leave each other room.
#include "CoreModelFixture.h"

#include "DodiZavudiApp/Board/FamilyHeaderControls.h"
#include "DodiZavudiApp/Board/FamilyKPIBand.h"
#include "DodiZavudiApp/Board/WidgetBoard.h"
#include "DodiZavudiApp/Board/WidgetCatalogSheet.h"
#include "DodiZavudiApp/Board/WidgetCustomizeControls.h"

#include "BramwickUI/Board/EditTile.h"
#include "BramwickUI/Board/TileBoard.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Appearance.h"
#include "TestSupport/RunTask.h"

#include <QDir>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Starts a CoreModel with demo data and renders its pages into image files. renderPage builds a
// fresh window for each picture from the shared stores, checks where the tiles lie and saves the
// result; renderAll repeats a rendering over sizes and colour schemes.
class BoardRenderTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(TestSupport::bundleDir() + u"/Resources/core/lumo-health-core.mjs"_s))
            << "the bundle holds no stand-in core";
        CoreModel::Setup s = setup();
        s.clock = &Platform::Clock::system();
        model = std::make_unique<CoreModel>(std::move(s));
        model->start();
        // The dashboard, its first view and the widget board must all exist before the demo can be
        // started and the tests can use them.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return model->dashboard() && model->dashboard()->view() && model->widgetBoard(); }, 30s));
        TestSupport::runTask(model->dashboard()->startDemo(), 120s);
        // The demo task ending is not taken as enough: the view must be marked as demo and the
        // board must hold widgets, or the pages would be drawn empty.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return model->dashboard()->view()->demo && !model->widgetBoard()->widgets().isEmpty(); }, 60s));
        BramwickUICore::BW::setFamilyAppearance(true);
    }
    // The family appearance and the override belong to the whole process, so they are put back
    // here; otherwise later tests would run with the last scheme rendered.
    void TearDown() override
    {
        BramwickUICore::BW::setFamilyAppearance(false);
        Platform::Appearance::shared().setOverride(std::nullopt);
        CoreModelFixture::TearDown();
    }

    static QString folder()
    {
        // The folder lies beside the bundle. mkpath also succeeds when the folder is already
        // there, so repeated runs write into the same place.
        const QString path = QDir(TestSupport::bundleDir()).absoluteFilePath(u"../board-renders"_s);
        QDir().mkpath(path);
        return path;
    }

    // A family page as the window will show it: header row and figures above the board, scrolling.
    void renderPage(DashboardPageID page, const QString& name, QSize size, bool dark)
    {
        Platform::AppearanceState state;
        state.dark = dark;
        // With motion reduced, a picture does not depend on how far an animation has run when the
        // window is grabbed.
        state.reduceMotion = true;
        Platform::Appearance::shared().setOverride(state);
        DashboardStore& dashboard = *model->dashboard();
        WidgetBoardStore& board = *model->widgetBoard();
        QWidget window;
        window.resize(size);
        DodiZavudiUI::installDashboardPaletteRoot(&window);
        // The dashboard's own surface choice is set to match the system appearance, so that both
        // agree on light or dark. This comes before the palette is read for the background below.
        DodiZavudiUI::Environment::install(&window).set(DodiZavudiUI::DashboardKeys::surfaceChoice,
                                                        dark ? SurfaceChoice::dark : SurfaceChoice::light);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea;
        // The column follows the width of the viewport, which makes its width the page width that
        // the tiles are measured against.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(24, 20, 24, 24);
        layout->setSpacing(16);
        layout->addWidget(new FamilyHeaderControls(
                              dashboard, *dashboard.view(), [] {},
                              new WidgetCustomizeControls(board, dashboard, [page] { return page; })),
                          0, Qt::AlignLeft);
        layout->addWidget(new FamilyKPIBand(dashboard, dashboard.view()->kpis));
        auto* shown = new WidgetBoard(board, dashboard, page, [](auto) {});
        layout->addWidget(shown);
        // Takes up spare height, so that a short board stays at the top and its rows are not
        // pulled apart.
        layout->addStretch(1);
        scroll->setWidget(column);
        outer->addWidget(scroll);
        window.setAutoFillBackground(true);
        QPalette ground;
        ground.setColor(QPalette::Window, DodiZavudiUI::paletteOf(&window).bg);
        window.setPalette(ground);
        // The viewport gets the page colour too, so the ground is the same behind the scrolled
        // column as in the window.
        scroll->viewport()->setPalette(ground);
        window.show();
        // Handling one layout event can post others for nested widgets, so several rounds run
        // before any position is read.
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        const auto* tiles = shown->findChild<BramwickUI::TileBoard*>();
        // A failed assertion leaves only this function; the caller's loop goes on to the next
        // page.
        ASSERT_TRUE(tiles);
        // Only a page outside edit mode is required to show tiles.
        if (!board.editing()) {
            EXPECT_FALSE(tiles->shownIds().isEmpty()) << name.toStdString();
        }
        // Every tile inside the page's width, none over another.
        QList<QRect> placed;
        for (const QString& id : tiles->shownIds()) {
            const QWidget* tile = tiles->tile(id);
            if (!tile || !tile->isVisible())
                continue;
            // Positions are taken relative to the column, so tiles with different parents can be
            // compared and the scroll position plays no part. Tiles that only touch do not
            // intersect: one ending at pixel 99 and one starting at 100 pass.
            const QRect at(tile->mapTo(column, QPoint()), tile->size());
            EXPECT_LE(at.right(), column->width())
                << name.toStdString() << ": " << id.toStdString() << " leaves the page";
            EXPECT_FALSE(tile->height() < 40) << name.toStdString() << ": " << id.toStdString() << " has no room";
            for (const QRect& other : std::as_const(placed))
                EXPECT_FALSE(at.intersects(other))
                    << name.toStdString() << ": " << id.toStdString() << " overlaps a tile";
            // Each tile is compared with those placed before it, so every pair is checked once.
            placed.append(at);
        }
        // The editing picture of the sleep page in the small light window becomes
        // board-editing-sleep-900x520-light.png. Name, size and scheme are all part of the file
        // name, so the pictures of one run do not overwrite each other.
        const QString file = u"%1/board-%2-%3x%4-%5.png"_s.arg(folder(), name)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? u"dark"_s : u"light"_s);
        EXPECT_TRUE(window.grab().toImage().save(file)) << file.toStdString();
    }

    // Calls the function four times: each of the two sizes in light, then in dark.
    void renderAll(const std::function<void(QSize, bool)>& each)
    {
        for (const QSize size : {QSize(1200, 800), QSize(900, 520)})
            for (const bool dark : {false, true})
                each(size, dark);
    }
};

} // namespace

TEST_F(BoardRenderTest, EveryPage)
{
    renderAll([&](QSize size, bool dark) {
        for (const DashboardPageID page : allCases<DashboardPageID>())
            renderPage(page, rawValue(page), size, dark);
    });
}

TEST_F(BoardRenderTest, EditingAndTheCatalogue)
{
    // Editing is a state of the shared board store, so setting it once reaches each window that
    // renderPage builds.
    model->widgetBoard()->setEditing(true);
    renderAll([&](QSize size, bool dark) {
        renderPage(DashboardPageID::overview, u"editing-overview"_s, size, dark);
        renderPage(DashboardPageID::sleep, u"editing-sleep"_s, size, dark);
    });
    // The catalogue is grabbed at its own size, so only the colour scheme varies. The sheet is
    // created after the override is set and opens in that scheme.
    for (const bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        Platform::Appearance::shared().setOverride(state);
        WidgetCatalogSheet sheet(*model->widgetBoard(), *model->dashboard());
        sheet.show();
        QCoreApplication::processEvents();
        // The demo data must fill at least six groups, which guards against a picture of a nearly
        // empty catalogue.
        EXPECT_GE(sheet.groups().size(), 6);
        const QString file = u"%1/catalogue-%2.png"_s.arg(folder(), dark ? u"dark"_s : u"light"_s);
        EXPECT_TRUE(sheet.grab().toImage().save(file)) << file.toStdString();
    }
}
