/*
 * Draws the same scrolled page in two windows, one dimmed by setDimmed and one by
 * QGraphicsOpacityEffect at 0.5, and requires equal pixels from both. Each DimmedPage builds its
 * window, applies the dimming it is given, shows itself and scrolls down by a third of its range.
 * The helper `rendered` then paints a window, or a part of it, into an image. Since whole images
 * are compared, both windows have to be built in exactly the same way.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Components/Dimming.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

using namespace DodiZavudiUI;

namespace {

class DimmingTest : public UITest::DashboardFixture {};

// Soft edges, text and translucent overlaps, so any difference in how the layers blend shows.
class Blobs : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect().adjusted(4, 4, -4, -4), QColor(40, 120, 200, 180));
        painter.setBrush(QColor(230, 80, 40, 150));
        painter.drawEllipse(QRectF(rect()).adjusted(10.5, 3.25, -20, -6));
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Resting heart rate"));
        QFont large = painter.font();
        large.setPixelSize(44);
        painter.setFont(large);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("72"));
    }
};

// A page taller than its scroll area, the page dimmed; a window of its own.
struct DimmedPage {
    // Declared first because `area` takes it as parent. The area in turn owns `page` once
    // setWidget has run, so the window's end deletes both.
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    QWidget* page = new QWidget;

    explicit DimmedPage(const std::function<void(QWidget*)>& dim)
    {
        window.resize(320, 240);
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(page);
        for (int row = 0; row < 12; ++row) {
            auto* blob = new Blobs;
            // Minimum heights run from 70 to 147, 1302 in all, far more than the 220 of the area,
            // so there is always something to scroll.
            blob->setMinimumHeight(70 + 7 * row);
            column->addWidget(blob);
            column->addWidget(new QLabel(QStringLiteral("Row %1 of the page").arg(row)));
        }
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setGeometry(10, 10, 300, 220);
        dim(page);
        window.show();
        // Lets the layout settle first; the scroll range read on the next line depends on the
        // page's final height.
        QCoreApplication::processEvents();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 3);
    }
};

QImage rendered(QWidget& widget, qreal ratio, const QRect& part = {})
{
    const QRect shown = part.isNull() ? widget.rect() : part;
    QImage image(shown.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, which would make two images differ wherever nothing is
    // painted.
    image.fill(Qt::transparent);
    // The region's top left corner lands on the image's origin, so a part fills its image: 150 by
    // 93 at ratio 2 gives 300 by 186 pixels.
    widget.render(&image, QPoint(), QRegion(shown));
    return image;
}

// The dimmed page looks exactly as under Qt's own opacity effect, painted whole or in part, at either
// pixel ratio.
TEST_F(DimmingTest, LooksAsTheOpacityEffectDrawsIt)
{
    DimmedPage dimmed([](QWidget* page) { setDimmed(page, true); });
    DimmedPage plain([](QWidget* page) {
        auto* effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(0.5);
        page->setGraphicsEffect(effect);
    });
    ASSERT_TRUE(isDimmed(dimmed.page));
    for (qreal ratio : {1.0, 2.0}) {
        EXPECT_EQ(rendered(dimmed.window, ratio), rendered(plain.window, ratio)) << ratio;
        for (const QRect& part :
             {QRect(37, 51, 150, 93), QRect(0, 120, 320, 40), QRect(200, 0, 60, 240), QRect(90, 170, 20, 20)})
            EXPECT_EQ(rendered(dimmed.window, ratio, part), rendered(plain.window, ratio, part))
                << ratio << ": " << part.x() << ", " << part.y();
    }
    setDimmed(dimmed.page, false);
    EXPECT_FALSE(isDimmed(dimmed.page));
    // Undimming leaves no effect installed on the page.
    EXPECT_EQ(dimmed.page->graphicsEffect(), nullptr);
}

} // namespace
