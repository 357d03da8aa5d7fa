/*
 * Checks when the parts of a page get their content: those in view before the first paint, the
 * others after it, and all of them immediately without a scope or in a hidden window. FoldWindow
 * builds a scrolled column of parts whose callbacks and paint events write to one timeline, and
 * the tests compare positions in it. Deferring needs a window that is already shown and a scope
 * around the building, so that order matters.
 */
#include "BramwickUI/Layout/BelowTheFold.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

using BramwickUI::BelowTheFold;

// What happened, in order: "made 2" when part 2 got its content, "painted 2" at each paint of it.
using Timeline = QStringList;

// Stands for a part's content. Its fixed height of 100 makes the eight parts at least 800 high in
// a window of 300, so some stay out of view.
class PaintedPart : public QWidget {
public:
    PaintedPart(Timeline& timeline, int index) : m_timeline(timeline), m_index(index) { setFixedHeight(100); }

protected:
    void paintEvent(QPaintEvent*) override { m_timeline.append(QStringLiteral("painted %1").arg(m_index)); }

private:
    Timeline& m_timeline;
    int m_index;
};

// A window scrolling a column of parts, each empty until it is made.
struct FoldWindow {
    static constexpr int partCount = 8;
    QWidget window;
    QScrollArea* area = new QScrollArea;
    QList<QWidget*> parts;
    Timeline timeline;

    FoldWindow()
    {
        area->setWidgetResizable(true);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(400, 300);
    }

    // Builds the column of parts, each made through the fold, and shows it, as a page is built.
    void buildPage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        for (int index = 0; index < partCount; ++index) {
            auto* part = new QWidget;
            auto* own = new QVBoxLayout(part);
            own->setContentsMargins(0, 0, 0, 0);
            column->addWidget(part);
            parts.append(part);
            BelowTheFold::make(part, [this, own, index] {
                timeline.append(QStringLiteral("made %1").arg(index));
                auto* made = new PaintedPart(timeline, index);
                own->addWidget(made);
                // A layout shows a widget added to a visible parent only on a later event loop
                // turn; this shows it in time for the coming paint.
                made->show();
            });
        }
        column->addStretch(1);
        area->setWidget(page);
    }

    void buildPageInShownWindow()
    {
        window.show();
        runEvents();
        // Ends when this function returns, so the callbacks put off here run later, outside the
        // scope.
        const BelowTheFold::Scope scope(&window);
        buildPage();
    }

    // A paint, then what it posts, then the timer that starts: some turns, however slow the machine.
    static void runEvents()
    {
        // Goes on until both 20 turns and 150 ms have passed.
        QElapsedTimer waited;
        waited.start();
        for (int turn = 0; turn < 20 || waited.elapsed() < 150; ++turn)
            QCoreApplication::processEvents();
    }

    // Tests only the lower edge, which is enough while nothing scrolls the area.
    bool inView(int index) const
    {
        const QWidget* viewport = area->viewport();
        return parts[index]->mapTo(viewport, QPoint()).y() < viewport->height();
    }
};

TEST(BelowTheFold, MakesWhatTheFirstPaintShowsBeforeItAndTheRestAfter)
{
    FoldWindow fold;
    fold.buildPageInShownWindow();
    EXPECT_TRUE(fold.timeline.isEmpty()) << "made while the page was built";
    FoldWindow::runEvents();
    const qsizetype firstPaint = fold.timeline.indexOf(QRegularExpression(QStringLiteral("painted \\d+")));
    ASSERT_GE(firstPaint, 0) << fold.timeline.join(u',').toStdString();
    int shown = 0;
    for (int index = 0; index < FoldWindow::partCount; ++index) {
        const qsizetype made = fold.timeline.indexOf(QStringLiteral("made %1").arg(index));
        ASSERT_GE(made, 0) << index;
        if (fold.inView(index)) {
            ++shown;
            EXPECT_LT(made, firstPaint) << index;
            EXPECT_TRUE(fold.timeline.contains(QStringLiteral("painted %1").arg(index))) << index;
        } else {
            EXPECT_GT(made, firstPaint) << index;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, FoldWindow::partCount) << "every part is in view: the case shows nothing";
}

TEST(BelowTheFold, MakesAtOnceOutsideAScopeAndForAHiddenWindow)
{
    for (const bool scoped : {false, true}) {
        FoldWindow fold;
        {
            // Optional, so that one block builds the page with and without a scope; the window is
            // never shown in either round.
            std::optional<BelowTheFold::Scope> scope;
            if (scoped)
                scope.emplace(&fold.window);
            fold.buildPage();
        }
        EXPECT_EQ(fold.timeline.size(), FoldWindow::partCount) << scoped;
    }
}

TEST(BelowTheFold, LeavesAPartGoneBeforeItsTurn)
{
    FoldWindow fold;
    fold.buildPageInShownWindow();
    // Deleted before any event runs, so its callback is still waiting, and the layout that
    // callback would fill is gone with the part.
    delete fold.parts.takeLast();
    FoldWindow::runEvents();
    EXPECT_EQ(fold.timeline.filter(QStringLiteral("made")).size(), FoldWindow::partCount - 1);
    EXPECT_FALSE(fold.timeline.contains(QStringLiteral("made %1").arg(FoldWindow::partCount - 1)));
}

} // namespace
