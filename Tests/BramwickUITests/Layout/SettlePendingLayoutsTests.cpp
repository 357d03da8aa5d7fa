#include "BramwickUI/Layout/SettlePendingLayouts.h"
#include "KitTestSupport.h"

#include <QVBoxLayout>

namespace {

// A window holding a column of nested boxes, the deepest holding a row of fixed height; a second row
// beside the column's box takes the rest of the window.
struct NestedColumn {
    QWidget window;
    QWidget* column = nullptr;
    QWidget* row = nullptr;

    NestedColumn()
    {
        auto* outer = new QVBoxLayout(&window);
        QWidget* parent = &window;
        QVBoxLayout* layout = outer;
        for (int depth = 0; depth < 5; ++depth) {
            auto* box = new QWidget(parent);
            layout->addWidget(box);
            if (depth == 0)
                column = box;
            layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            parent = box;
        }
        row = new QWidget(parent);
        row->setFixedHeight(40);
        layout->addWidget(row);
        outer->addWidget(new QWidget(&window), 1);
        window.resize(300, 600);
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(SettlePendingLayouts, LaysOutADeepChangeUpToTheWindowAtOnce)
{
    NestedColumn nested;
    const int before = nested.column->height();
    nested.row->setFixedHeight(240);
    BramwickUI::settlePendingLayouts();
    EXPECT_EQ(nested.column->height(), before + 200);
}

} // namespace
