#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QPointer>
#include <QWidget>

namespace DodiZavudiUI {

struct NoticeCardStyle {
    static constexpr double textSize = 13.8;
    // Between the sentence and its link, and between wrapped lines.
    static constexpr double spacing = 4;
    static constexpr double linkRingRadius = 3;
    // Above and below the sentence, inside the card's padding: top, sides, bottom.
    static constexpr double textMargin = 14;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 16;
};

// A page's notice: the empty-period card, or the all-hidden sentence with a link that starts editing
// the layout (the host's own customize action first, when it has one).
class NoticeCard : public QWidget {
    Q_OBJECT

public:
    NoticeCard(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardNotice& notice,
               ShowSettings showSettings, QWidget* parent = nullptr);

private:
    void startEditing();

    QPointer<DodiZavudiKit::DashboardStore> m_store;
};

} // namespace DodiZavudiUI
