// The layout editor's rows: the store's pairing, column widths and equal heights per row.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/EditRowsLayout.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// A card of a fixed height at any width.
class Block : public QWidget {
public:
    // Only the height differs between blocks. The hinted width of 100 is not what the tests expect
    // to see, as the layout hands out widths itself.
    explicit Block(int height) : m_height(height) {}
    QSize sizeHint() const override { return QSize(100, m_height); }

private:
    int m_height;
};

} // namespace

TEST(EditRowsLayoutTest, RowsFollowTheFlags)
{
    struct Case {
        const char* name;
        QList<bool> half;
        bool single;
        QList<QList<qsizetype>> rows;
    };
    // Pairing is greedy and keeps the order: a half card joins the next one only if that is half
    // too. In the second case card 0 stays alone because card 1 is full. A single column ignores
    // the flags.
    const Case cases[] = {
        {"full half half full", {false, true, true, false}, false, {{0}, {1, 2}, {3}}},
        {"half full half half", {true, false, true, true}, false, {{0}, {1}, {2, 3}}},
        {"half half half", {true, true, true}, false, {{0, 1}, {2}}},
        {"single column", {true, true}, true, {{0}, {1}}},
        {"none", {}, false, {}},
    };
    for (const Case& c : cases) {
        QWidget host;
        auto* layout = new EditRowsLayout(c.single, 12, &host);
        for (const bool half : c.half)
            layout->addCard(new Block(40), half);
        EXPECT_EQ(layout->rows(), c.rows) << c.name;
        if (c.half.isEmpty()) {
            // No rows must also mean no stray spacing in the height.
            EXPECT_EQ(layout->heightForWidth(500), 0) << c.name;
        }
    }
}

TEST(EditRowsLayoutTest, ColumnsAndPlacement)
{
    // Two columns share what the spacing leaves: (500 - 12) / 2 = 244. At a width of 10 the same
    // sum gives -1, which is held at 0.
    EXPECT_DOUBLE_EQ(EditRowsLayout::columnWidth(2, 500, 12), 244);
    EXPECT_DOUBLE_EQ(EditRowsLayout::columnWidth(2, 10, 12), 0) << "narrower than the spacing";
    EXPECT_DOUBLE_EQ(EditRowsLayout::columnWidth(1, 500, 12), 500);

    QWidget host;
    auto* layout = new EditRowsLayout(false, 12, &host);
    auto* short_ = new Block(40);
    auto* tall = new Block(90);
    auto* full = new Block(30);
    layout->addCard(short_, true);
    layout->addCard(tall, true);
    layout->addCard(full, false);
    // The 400 offered is more than the 132 needed, and the rows keep their own heights instead of
    // stretching. The second column starts at 244 + 12 = 256, the second row at 90 + 12 = 102.
    layout->setGeometry(QRect(0, 0, 500, 400));
    EXPECT_EQ(short_->geometry(), QRect(0, 0, 244, 90)) << "as tall as the tallest of its row";
    EXPECT_EQ(tall->geometry(), QRect(256, 0, 244, 90));
    EXPECT_EQ(full->geometry(), QRect(0, 102, 500, 30));
    EXPECT_EQ(layout->heightForWidth(500), 90 + 12 + 30);
}
