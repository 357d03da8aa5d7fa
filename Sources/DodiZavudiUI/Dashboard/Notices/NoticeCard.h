#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QPointer>
#include <QWidget>

namespace DodiZavudiUI {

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
