#include "BramwickUI/Layout/LayoutBeforePaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A widget that notes where in the window it stood at each of its paints.
class PaintWitness : public QWidget {
public:
    QList<QRect> painted;

protected:
    void paintEvent(QPaintEvent*) override { painted.append(QRect(mapTo(window(), QPoint()), size())); }
};

// A window that scrolls a column nested a few widgets deep, with a row at the top of the innermost
// one: when the row grows, what lies below it in the column moves down.
struct NestedWindow {
    QWidget window;
    QWidget* row = new QWidget;
    PaintWitness* below = new PaintWitness;

    NestedWindow()
    {
        QWidget* inner = new QWidget;
        auto* innerLayout = new QVBoxLayout(inner);
        row->setFixedHeight(0);
        innerLayout->addWidget(row);
        for (int level = 0; level < 3; ++level) {
            auto* outer = new QWidget;
            (new QVBoxLayout(outer))->addWidget(inner);
            inner = outer;
        }
        below->setMinimumHeight(600);
        static_cast<QVBoxLayout*>(inner->layout())->addWidget(below);
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setWidget(inner);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(400, 300);
    }

    static void runEvents()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 150)
            QCoreApplication::processEvents();
    }

    QRect belowInWindow() const { return QRect(below->mapTo(&window, QPoint()), below->size()); }
};

// Repainted and moved at once, as a page dimmed for a load that shows its busy line above it: without
// the settling the window paints the widget where it stood first, then where it comes to rest.
TEST(LayoutBeforePaint, PaintsAMovedWidgetOnlyWhereItComesToRest)
{
    for (const bool installed : {false, true}) {
        NestedWindow nested;
        if (installed)
            BramwickUI::LayoutBeforePaint::install(&nested.window);
        nested.window.show();
        NestedWindow::runEvents();
        nested.below->painted.clear();
        nested.below->update();
        nested.row->setFixedHeight(40);
        NestedWindow::runEvents();
        const QRect rest = nested.belowInWindow();
        ASSERT_FALSE(nested.below->painted.isEmpty());
        if (installed)
            EXPECT_EQ(nested.below->painted, QList<QRect>{rest});
        else
            EXPECT_NE(nested.below->painted.first(), rest) << "the layout settles without help: the case shows nothing";
    }
}

} // namespace
