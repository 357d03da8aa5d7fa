// The night of a day brief: what hiding layers changes, the readout's sample and side, and the pointer.
#include "DodiZavudiUITests/UITestSupport.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Charts/NightCurves.h"

#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace DodiZavudiUI;

namespace {

// Makes up a night whose x values, widths and heights are fractions of the chart. The sample count
// sets how many steps the readout has, and leaves the stages and curves as they are.
DayNightView night(qsizetype samples = 5)
{
    DayNightView view;
    view.layers = {{"stages", "Stages", "#6366f1"}, {"hr", "Heart rate", "#ef4444"}, {"hrv", "HRV", "not a colour"}};
    // Each stage has a start and a width, and they join up: 0 + 0.2, 0.2 + 0.5, 0.7 + 0.1, then
    // 0.8 + 0.2 = 1. The fourth has a negative width, which the chart has to cope with.
    view.stages = {{0, 0.2, "#1e3a8a"},
                   {0.2, 0.5, "#3b82f6"},
                   {0.7, 0.1, "#93c5fd"},
                   {0.8, -0.1, "#000000"},
                   {0.8, 0.2, "#3b82f6"}};
    QList<DayNightView::Point> hr;
    QList<DayNightView::Point> hrv;
    for (int i = 0; i <= 40; ++i) {
        const double x = i / 40.0;
        hr.append({x, 0.5 + 0.3 * std::sin(x * 7)});
        hrv.append({x, 0.4 + 0.25 * std::cos(x * 5)});
    }
    view.lines = {{"hr", "#ef4444", "72", "48", hr}, {"hrv", "#22c55e", "80 ms", "22 ms", hrv}};
    view.areaTop = {0.3, 0.18};
    // Each sample has the same heights, 0.5 and 0.25, so the expected place of a cursor dot
    // doesn't depend on which sample is picked.
    for (qsizetype i = 0; i < samples; ++i)
        view.scrub.append(
            {QStringLiteral("0%1:00").arg(i),
                            DayNightView::Readout{QStringLiteral("%1 bpm").arg(50 + i), 0.5},
                                                  DayNightView::Readout{QStringLiteral("%1 ms").arg(40 + i), 0.25},
                                                                        DayNightView::StageReadout{"Deep", "#1e3a8a"}});
    view.names = {"Heart rate", "HRV", "Stage"};
    view.legend = {{"Deep", "#1e3a8a"}, {"Core", "#3b82f6"}, {"REM", "#93c5fd"}};
    return view;
}

class NightCurvesTest : public UITest::DashboardFixture {
protected:
    // The chart belongs to the host window, so callers delete it only when they need it gone
    // sooner.
    NightCurves* curves(DayNightView view)
    {
        auto* made = new NightCurves(std::move(view), &host.window);
        made->setGeometry(0, 0, 400, made->heightForWidth(400));
        host.show();
        // Needed from the second chart on: a child added to a window that is already visible stays
        // hidden until it is shown itself.
        made->show();
        return made;
    }

    static void mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // Qt reports no button as the cause of a move, while the held ones go in buttons. That is
        // how a drag differs from a hover here.
        QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    UITest::Host host{QSize(400, 320)};
};

} // namespace

TEST_F(NightCurvesTest, ReadoutSideAndDots)
{
    NightCurves* c = curves(night());
    const double top = c->scrubArea().top();
    // The readout changes sides between 0.62 and 0.63 of the width. At 248 it sits 10 to the right
    // of the cursor, from 258; at 252 it ends 10 to the left, at 242.
    c->setHover(0.62 * 400);
    EXPECT_GE(c->readoutFrame()->left(), 0.62 * 400 + 10 - 1e-9);
    EXPECT_DOUBLE_EQ(c->readoutFrame()->top(), top + 18.4);
    c->setHover(0.63 * 400);
    EXPECT_DOUBLE_EQ(c->readoutFrame()->right(), 0.63 * 400 - 10);
    const double withBand = c->cursorDot("hr")->y();
    // The sample's 0.5 of a curve height of 140 gives 70, and the stage band above the curves adds
    // 23.6. Hiding the stages takes that 23.6 away again.
    EXPECT_DOUBLE_EQ(withBand, top + 0.5 * 140 + 23.6);
    c->toggle("stages");
    EXPECT_DOUBLE_EQ(c->cursorDot("hr")->y(), withBand - 23.6);
    c->toggle("hr");
    EXPECT_EQ(c->cursorDot("hr"), std::nullopt);
}

TEST_F(NightCurvesTest, OneLayerHasNoTogglesAndAnUnmeasuredWidthTakesXAsTheRatio)
{
    DayNightView view = night();
    // Keeps just the heart rate. With nothing to switch between there is no toggle row, so the
    // scrub area moves up to 1.6 and the chart has no child widgets.
    view.layers = {view.layers[1]};
    NightCurves* c = curves(view);
    EXPECT_DOUBLE_EQ(c->scrubArea().top(), 1.6);
    EXPECT_FALSE(c->findChild<QWidget*>());

    // Built without a parent and given no geometry, so there is no width to divide by. The 0.4 is
    // taken as it is, and 7 is held at 1.
    NightCurves unmeasured(night());
    unmeasured.setHover(0.4);
    EXPECT_DOUBLE_EQ(*unmeasured.hover(), 0.4);
    unmeasured.setHover(7);
    EXPECT_DOUBLE_EQ(*unmeasured.hover(), 1);
}

TEST_F(NightCurvesTest, DragHoldsInsideClearsOutside)
{
    NightCurves* c = curves(night());
    const QRectF area = c->scrubArea();
    const QPointF inside(100, area.center().y());
    mouse(c, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(c, QEvent::MouseMove, {200, area.center().y()}, Qt::LeftButton);
    mouse(c, QEvent::MouseButtonRelease, {200, area.center().y()});
    // The drag ended at 200 of 400, and a release inside the area keeps that position.
    EXPECT_DOUBLE_EQ(*c->hover(), 0.5);
    EXPECT_EQ(c->cursor().shape(), Qt::CrossCursor);
    mouse(c, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    // The press is inside but the release falls 40 below the area, which clears the hover instead
    // of holding it.
    mouse(c, QEvent::MouseButtonRelease, {200, area.bottom() + 40});
    EXPECT_EQ(c->hover(), std::nullopt);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(c, &leave);
    EXPECT_EQ(c->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NightCurvesTest, Renders)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        DayNightView view = night(24);
        view.empty = QStringLiteral("Older nights keep their daily totals only.");
        NightCurves* c = curves(view);
        c->setHover(0.7 * 400);
        for (const int ratio : {1, 2}) {
            QImage image(c->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(paletteOf(c).card);
            c->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const QString file =
                QStringLiteral("%1/night-%2@%3x.png").arg(UITest::renderFolder(), dark ? "dark" : "light").arg(ratio);
            EXPECT_TRUE(image.save(file));
            // Nine below the area's top is within the stage band, and x 5 is inside the first
            // stage, which covers a fifth of the width. The row is scaled by the ratio because
            // pixelColor counts device pixels.
            EXPECT_NE(image.pixelColor(QPoint(5, int(c->scrubArea().top() + 9) * ratio)), paletteOf(c).card);
        }
        // Both looks share one host, so the light chart has to go before the dark one is added.
        delete c;
    }
}

// The scrub area is copied from what it drew before: after each change of what it shows, it draws what
// a new chart in that state draws.
TEST_F(NightCurvesTest, KeptDrawingFollowsEachChange)
{
    const auto drawn = [](NightCurves* c) {
        QImage image(c->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(paletteOf(c).card);
        c->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    NightCurves* kept = curves(night(24));
    // The changes add up: each is applied on top of those before it, so the last comparison is of
    // a chart that is narrower, dark, hovered and without its HRV layer.
    const struct {
        const char* change;
        std::function<void(NightCurves*)> apply;
    } changes[] = {
        {"a layer hidden", [](NightCurves* c) { c->toggle("hrv"); }},
        {"narrower", [](NightCurves* c) { c->resize(300, c->heightForWidth(300)); }},
        {"dark", [this](NightCurves*) { pin({.dark = true}); }},
        {"hovered", [](NightCurves* c) { c->setHover(120); }},
    };
    QImage before = drawn(kept);
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i].apply(kept);
        const QImage after = drawn(kept);
        NightCurves* fresh = curves(night(24));
        // Replays all changes so far on a new chart, which has had no earlier drawing in that
        // state to copy from.
        for (std::size_t j = 0; j <= i; ++j)
            changes[j].apply(fresh);
        // Makes sure the change can be seen at all. Otherwise a stale copy would match the new
        // chart and the next check would pass for nothing.
        EXPECT_NE(after, before) << changes[i].change;
        EXPECT_EQ(after, drawn(fresh)) << changes[i].change;
        delete fresh;
        before = after;
    }
}

// The empty text is a paragraph of its own under the legend, which a screen reader reads as text.
TEST_F(NightCurvesTest, EmptyTextIsAParagraphUnderTheLegend)
{
    DayNightView view = night();
    view.empty = QStringLiteral("Older nights keep their daily totals only.");
    NightCurves* c = curves(view);
    const auto* paragraph = c->findChild<MutedParagraph*>();
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->plainText(), *view.empty);
    // Compares against the same font helper and not a fixed number, since the point size that
    // comes out of 13.8 is the helper's business.
    EXPECT_DOUBLE_EQ(paragraph->font().pointSizeF(), BramwickUICore::systemFont(13.8, QFont::Normal).pointSizeF());
    EXPECT_TRUE(paragraph->isVisible());
    // Below the legend, which starts 6.4 under the scrub area.
    EXPECT_GT(paragraph->geometry().top(), c->scrubArea().bottom() + 6.4 + 8);
    EXPECT_LE(paragraph->geometry().bottom(), c->height());

    // Searches a second chart with no empty text, which must not carry an unused paragraph.
    EXPECT_EQ(curves(night())->findChild<MutedParagraph*>(), nullptr);
}
