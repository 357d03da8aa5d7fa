#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"

#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>

namespace DodiZavudiUI {

SectionCardHeader::SectionCardHeader(const QString& symbol, const QString& title, double titleSize,
                                     std::optional<QString> meta, std::optional<DodiZavudiKit::DashboardKPI::Help> help,
                                     std::optional<QString> helpLabel, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* group = new QHBoxLayout;
    group->setSpacing(7);
    group->addWidget(new LineIcon(symbol, paletteOf(parent).text), 0, Qt::AlignVCenter);
    m_title = new CardTitle(title, titleSize);
    m_title->setWordWrap(true);
    // The title is the part that gives way when the row is short.
    m_title->setMinimumWidth(1);
    group->addWidget(m_title, 0, Qt::AlignVCenter);
    if (help) {
        m_info = new InfoButton(*help, helpLabel.value_or(help->title), InfoPopupGeometry::Alignment::leading);
        group->addWidget(m_info, 0, Qt::AlignVCenter);
    }
    row->addLayout(group);
    row->addStretch(1);
    if (meta) {
        m_meta = new DashboardText(*meta, 11.5, QFont::Normal, &DashboardPalette::muted);
        m_meta->setWordWrap(false);
        m_meta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_meta->setMinimumSize(m_meta->sizeHint());
        // On the title's first baseline: both texts start at the row's top.
        row->addWidget(m_meta, 0, Qt::AlignTop);
    }
}

} // namespace DodiZavudiUI
