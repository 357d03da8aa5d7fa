/*
 * Stacks the page notice, the day brief and the host's board in one column. Three store signals
 * lead to refresh(), which compares the store's notice with m_shownNotice, swaps the card if they
 * differ and then sets the brief's visibility. The store is held by reference and must outlive the
 * stack.
 */
#include "DodiZavudiUI/Dashboard/Page/BoardStack.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefCard.h"
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;

BoardStack::BoardStack(DashboardStore& store, ShowSettings showSettings, QWidget* board, QWidget* parent)
    : QWidget(parent), m_store(store), m_showSettings(std::move(showSettings)), m_brief(new DayBriefCard(store)),
      m_board(board)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(BoardStackStyle::spacing));
    attachScrollAnchor(m_brief, DashboardStore::dayBriefScrollID, DayBriefCardStyle::scrollGap);
    layout->addWidget(m_brief);
    // The board may be null; the column then holds only the notice and the brief.
    if (board)
        layout->addWidget(board);
    for (auto signal :
         {&DashboardStore::viewChanged, &DashboardStore::selectedDayChanged, &DashboardStore::briefPresentationChanged})
        connect(&store, signal, this, [this] { refresh(); });
    // The signals report only later changes, so the first state is fetched here.
    refresh();
}

void BoardStack::refresh()
{
    const std::optional<DodiZavudiKit::DashboardNotice> notice = m_store.pageNotice();
    if (notice != m_shownNotice) {
        m_shownNotice = notice;
        // Deleted later: the notice may change from a click on its own link.
        if (m_notice) {
            m_notice->hide();
            m_notice->deleteLater();
        }
        if (notice) {
            // The old card may still await deletion; m_notice already points to the new one.
            m_notice = new NoticeCard(m_store, *notice, m_showSettings);
            // Index 0 keeps the notice above the brief, which was added earlier.
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_notice);
        }
    }
    m_brief->setVisible(m_store.showsInlineBrief());
}

} // namespace DodiZavudiUI
