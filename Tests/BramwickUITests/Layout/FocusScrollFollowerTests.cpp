/*
 * Checks that a widget taking the focus is scrolled clear of a pinned header, first as plain
 * arithmetic on the position function, then with real focus changes in a shown area whose follower
 * asks for the header height through a callback.
 */
#include "BramwickUI/Layout/FocusScrollFollower.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "KitTestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using BramwickUI::FocusScrollFollower;

namespace {

// A 400-high visible area under a 100-high header: the room is 112...388 with the margins.
TEST(FocusScrollFollower, ScrollsJustEnoughToShowTheWidgetBelowTheHeader)
{
    // The edges count from the top of the content, not of the view. With current at 300, a top of
    // 350 stands at 50, under the header; scrolling to 238 puts it at 112.
    struct Case {
        const char* name;
        int current, top, bottom;
        int expected;
    };
    const Case cases[] = {
        {"already in the room", 0, 200, 240, 0},       {"under the header", 300, 350, 390, 350 - 112},
        {"below the area", 0, 500, 540, 540 - 388},    {"taller than the room shows its top", 0, 500, 900, 500 - 112},
        {"just inside at both edges", 0, 112, 388, 0},
    };
    for (const Case& item : cases)
        EXPECT_EQ(FocusScrollFollower::position(item.current, item.top, item.bottom, 400, 100), item.expected)
            << item.name;
}

// Tab to a button far down the content: the area scrolls it out from under the pinned header.
TEST(FocusScrollFollower, TheFocusedWidgetEndsBelowThePinnedHeader)
{
    BramwickUI::PinnedScrollArea area;
    area.resize(300, 300);
    auto* header = new QWidget;
    header->setFixedHeight(120);
    area.setHeader(header);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QList<QPushButton*> buttons;
    for (int index = 0; index < 12; ++index) {
        buttons.append(new QPushButton(QString::number(index)));
        buttons.last()->setFixedHeight(60);
        column->addWidget(buttons.last());
    }
    area.setContent(content);
    FocusScrollFollower::install(&area, [&area] { return area.headerHeight(); });
    area.show();
    // Focus only takes effect in the active window.
    QApplication::setActiveWindow(&area);
    QCoreApplication::processEvents();
    // Far down first, then back up, so that the second button comes from above, where the header
    // would cover it.
    for (QPushButton* button : {buttons.at(9), buttons.at(2)}) {
        button->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const int top = button->mapTo(area.viewport(), QPoint(0, 0)).y();
        EXPECT_GE(top, int(area.headerHeight())) << button->text().toStdString();
        EXPECT_LE(top + button->height(), area.viewport()->height()) << button->text().toStdString();
    }
    EXPECT_EQ(area.focusPolicy(), Qt::NoFocus) << "the area is no Tab stop of its own";
}

} // namespace
