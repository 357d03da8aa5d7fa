#pragma once

#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DayBriefCard;

struct BoardStackStyle {
    // Between the notice, the brief and the board.
    static constexpr qreal spacing = 12;
};

// A page of the host's widget board: the page notice and, while the day brief shows inline, the brief
// card above the board. The notice card is made anew only when the notice changes; the brief card
// lives as long as the stack and follows the store's brief itself.
class BoardStack : public QWidget {
    Q_OBJECT

public:
    BoardStack(DodiZavudiKit::DashboardStore& store, ShowSettings showSettings, QWidget* board,
               QWidget* parent = nullptr);

    QWidget* notice() const { return m_notice; }
    DayBriefCard* brief() const { return m_brief; }

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    ShowSettings m_showSettings;
    QPointer<QWidget> m_notice;
    std::optional<DodiZavudiKit::DashboardNotice> m_shownNotice;
    DayBriefCard* m_brief;
    QPointer<QWidget> m_board;
};

} // namespace DodiZavudiUI
