/*
 * Checks where the layouts put their children and how the texts break, elide and measure. The grid
 * and column tests give a host an exact size and call activate(), so that the geometry is current
 * without waiting for a layout event, then compare it with sums worked out from the block sizes.
 * The text tests ask for lines, heights and advances at given widths. Pixels are looked at only
 * for tabular digits, through inkRight.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Layout/CSSGrid.h"
#include "BramwickUI/Layout/ReadingColumnLayout.h"
#include "BramwickUI/Layout/ViewThatFits.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Text/PlainLabel.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUI/Text/TextRun.h"

#include <QtMath>

#include <functional>

using namespace BramwickUI;
using namespace KitTest;

namespace {

using Layouts = KitFixture;

// The vertical policy is fixed and the horizontal one is not, so a layout may choose the width
// while the height stays as given. The block is made without a parent, which leaves its ownership
// to the caller.
QWidget* block(int height)
{
    auto* w = new QWidget;
    w->setFixedHeight(height);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return w;
}

// Three columns of at least 200 with gaps of 16 need 632 of the 650, four would need 848. Each of
// the three gets (650 - 32) / 3 = 206, so the second starts at 206 + 16 = 222.
TEST_F(Layouts, CSSGridPlacesChildrenInEqualColumnsRowByRow)
{
    QWidget host;
    auto* grid = new CSSGrid({std::nullopt, 200, 16}, &host);
    QList<QWidget*> children;
    for (int h : {40, 64, 52, 30, 30, 30, 20}) {
        children.append(block(h));
        grid->addWidget(children.last());
    }
    EXPECT_TRUE(grid->hasHeightForWidth());
    // Each row is as high as its tallest child: 64, then 30, then 20 for the lone seventh block.
    // Two gaps of 16 bring it to 146.
    EXPECT_EQ(grid->heightForWidth(650), 64 + 30 + 20 + 32);
    EXPECT_EQ(grid->sizeHint().width(), 800);
    host.resize(650, grid->heightForWidth(650));
    host.show();
    grid->activate();
    EXPECT_EQ(children.at(0)->geometry(), QRect(0, 0, 206, 40));
    EXPECT_EQ(children.at(1)->geometry(), QRect(222, 0, 206, 64));
    // The second row starts at 64 + 16 = 80, the third at 80 + 30 + 16 = 126.
    EXPECT_EQ(children.at(3)->geometry().topLeft(), QPoint(0, 80));
    EXPECT_EQ(children.at(6)->geometry().topLeft(), QPoint(0, 126));
}

// The middle child's minimum of 64 sets the row height, and its neighbours with 40 are stretched
// to it. The host's full height of 100 is not handed on to them.
TEST_F(Layouts, CSSGridStretchProposesTheRowHeight)
{
    QWidget host;
    auto* grid = new CSSGrid({3, 0, 12, 0, true}, &host);
    QList<QWidget*> children;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        w->setMinimumHeight(i == 1 ? 64 : 40);
        children.append(w);
        grid->addWidget(w);
    }
    host.resize(336, 100);
    host.show();
    grid->activate();
    for (QWidget* child : children)
        EXPECT_EQ(child->height(), 64);
}

// The child is centred with (1000 - 600) / 2 = 200 on each side. At 400 it no longer fits, so a
// margin of 28 stays on both sides and it gets 400 - 56 = 344. The margins alone make up the
// minimum width of 56.
TEST_F(Layouts, ReadingColumnCentresItsChildAndShrinksInNarrowWindows)
{
    QWidget page;
    auto* column = new ReadingColumnLayout(600, &page);
    auto* content = block(40);
    column->addWidget(content);
    page.resize(1000, 200);
    page.show();
    column->activate();
    EXPECT_EQ(content->x(), 200);
    EXPECT_EQ(content->width(), 600);
    page.resize(400, 200);
    column->activate();
    EXPECT_EQ(content->x(), 28);
    EXPECT_EQ(content->width(), 344);
    EXPECT_EQ(column->minimumSize().width(), 56);
}

// The order of the list decides: 400 has room for the first candidate's 300, while 200 only holds
// the second's 100.
TEST_F(Layouts, ViewThatFitsShowsTheFirstCandidateThatFits)
{
    auto* wide = block(20);
    wide->setMinimumWidth(300);
    auto* narrow = block(60);
    narrow->setMinimumWidth(100);
    ViewThatFits fits({wide, narrow});
    fits.resize(400, 20);
    fits.show();
    EXPECT_TRUE(wide->isVisible());
    EXPECT_FALSE(narrow->isVisible());
    fits.resize(200, 60);
    EXPECT_EQ(fits.shown(), narrow);
    EXPECT_TRUE(narrow->isVisible());
    EXPECT_FALSE(wide->isVisible());
    // Both calls ask about widths other than the current one. 250 is below 300, so the height is
    // the narrow block's 60; at 50 neither fits and the last candidate serves as the fallback.
    EXPECT_EQ(fits.heightForWidth(250), 60);
    EXPECT_EQ(fits.candidateFor(50), narrow);
}

TEST_F(Layouts, TextsNeverReadMarkup)
{
    QLabel* label = plainLabel(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    delete label;
    CSSText text(QStringLiteral("<i>x</i>"), {13}, BramwickUICore::BW::bone());
    text.setMaxLines(1);
    EXPECT_EQ(text.lines(1000), QStringList{QStringLiteral("<i>x</i>")});
}

TEST_F(Layouts, CSSTextWrapsToItsLineLimitAndElidesTheLastLine)
{
    CSSText text(QStringLiteral("one two three four five six seven eight nine ten"), {13, QFont::Normal, 1.5},
                                BramwickUICore::BW::bone());
    text.setMaxLines(2);
    const QStringList lines = text.lines(90);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_EQ(text.heightForWidth(90), qCeil(text.textHeight(2)));
    // A limit of 0 means no limit, so the text takes all the lines it needs and nothing is cut.
    text.setMaxLines(0);
    EXPECT_GT(text.lines(90).size(), 2);
    EXPECT_FALSE(text.isTruncated(90));
    // A line box is the CSS line height once the font's own line fits in it.
    EXPECT_NEAR(text.lineBoxHeight(), qMax<qreal>(13 * 1.5, text.lineBoxHeight()), 0.001);
}

// The lines kept per width follow every change: after each, the text lays out as a fresh one set up alike.
TEST_F(Layouts, CSSTextKeepsItsLinesOnlyWhileNothingTheyDependOnChanges)
{
    struct Setup {
        QString text = QStringLiteral("one two three four five six seven eight nine ten");
        BramwickUICore::CSSFont css{13, QFont::Normal, 1.5};
        int maxLines = 0;
        bool truncates = true;
    };
    struct Change {
        const char* name;
        std::function<void(Setup&)> apply;
    };
    // The changes add up, as one setup is carried through the loop and never reset: the limit of
    // two lines already meets the short text in the larger font.
    const Change changes[] = {
        {"another text", [](Setup& setup) { setup.text = QStringLiteral("a much shorter text"); }},
        {"larger",
         [](Setup& setup) {
             setup.css = {17, QFont::Bold, 1.2};
         }},
        {"two lines at most", [](Setup& setup) { setup.maxLines = 2; }},
        {"one line", [](Setup& setup) { setup.maxLines = 1; }},
        {"never truncated", [](Setup& setup) { setup.truncates = false; }},
    };
    const auto apply = [](CSSText& text, const Setup& setup) {
        text.setText(setup.text);
        text.setCSS(setup.css);
        text.setMaxLines(setup.maxLines);
        text.setTruncates(setup.truncates);
    };
    Setup setup;
    CSSText kept(setup.text, setup.css, BramwickUICore::BW::bone());
    const qreal widths[] = {40, 90, 400};
    for (const Change& change : changes) {
        // Lines have to be kept for every width before the change, or the later calls would lay
        // out anew and could not show stale ones.
        for (qreal width : widths)
            kept.lines(width);
        change.apply(setup);
        apply(kept, setup);
        CSSText fresh(setup.text, setup.css, BramwickUICore::BW::bone());
        apply(fresh, setup);
        for (qreal width : widths) {
            EXPECT_EQ(kept.lines(width), fresh.lines(width)) << change.name << " at " << width;
            EXPECT_EQ(kept.heightForWidth(int(width)), fresh.heightForWidth(int(width))) << change.name;
        }
    }
}

// The right edge of the ink, in pixels.
int inkRight(const QImage& image)
{
    // Columns are searched from the right, so the first hit is the answer. Alpha up to 60 is
    // passed over as a faint edge, and an image without ink gives -1.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 60)
                return x;
    return -1;
}

// Changing figures keep their columns: each digit takes the widest digit's advance.
TEST_F(Layouts, TabularDigitsTakeEqualCellsWhereProportionalOnesDoNot)
{
    const BramwickUICore::CSSFont proportional{13, QFont::DemiBold, 1.5};
    BramwickUICore::CSSFont tabular = proportional;
    tabular.tabular = true;
    EXPECT_NE(TextLine::width(proportional, QStringLiteral("111")),
                              TextLine::width(proportional, QStringLiteral("000")));
    EXPECT_DOUBLE_EQ(TextLine::width(tabular, QStringLiteral("11.1 km")),
                                     TextLine::width(tabular, QStringLiteral("00.0 km")));

    auto rightEdgeOfLastDigit = [](const BramwickUICore::CSSFont& css, const QString& text) {
        CSSText shown(text, css, BramwickUICore::BW::bone());
        shown.resize(80, shown.sizeHint().height());
        return inkRight(drawn(&shown));
    };
    // Right edges of "8" after a narrow and after a wide digit.
    EXPECT_EQ(rightEdgeOfLastDigit(tabular, QStringLiteral("18")), rightEdgeOfLastDigit(tabular, QStringLiteral("08")));
    EXPECT_NE(rightEdgeOfLastDigit(proportional, QStringLiteral("18")),
                                   rightEdgeOfLastDigit(proportional, QStringLiteral("08")));
}

TEST_F(Layouts, TabularTextElidesWithinItsWidth)
{
    BramwickUICore::CSSFont css{13};
    css.tabular = true;
    CSSText text(QStringLiteral("12 345 678 steps on 31 days"), css, BramwickUICore::BW::bone());
    text.setMaxLines(1);
    const QString line = text.lines(90).value(0);
    EXPECT_TRUE(line.endsWith(QChar(0x2026)));
    EXPECT_LE(TextRun::advance(text.font(), line, true), 90);
    // The line must also not be cut too early: less than two digits' width may stay free. With
    // digits 8 wide, the line would have to be longer than 74.
    EXPECT_GT(TextRun::advance(text.font(), line + QStringLiteral("4"), true),
                               90 - TextRun::advance(text.font(), QStringLiteral("4"), true));
    EXPECT_EQ(TextRun::cursorAt(
        text.font(), QStringLiteral("123"), TextRun::advance(text.font(), QStringLiteral("12"), true), true), 2);
}

} // namespace
