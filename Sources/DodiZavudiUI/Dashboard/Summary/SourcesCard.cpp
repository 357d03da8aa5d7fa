#include "DodiZavudiUI/Dashboard/Summary/SourcesCard.h"

#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

SourcesCard::SourcesCard(const DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::SourcesSection& sources,
                         QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(0);
    auto* lines = new QWidget;
    auto* flow = new FlowLayout(16, 12, false, lines);
    for (const QString& line : sources.lines)
        flow->addWidget(selectableText(line, 11.8, QFont::Normal, &DashboardPalette::muted));
    column->addWidget(lines);
    column->addWidget(mutedParagraph(sources.rule, 13.8));
    column->addWidget(mutedParagraph(sources.disclaimer, 0));
    auto* mark = new LumoMark(store.text(QStringLiteral("health.partOf")),
                                         store.text(QStringLiteral("health.lumoMarkAria")), LumoMark::Size::small);
    column->addWidget(mark, 0, Qt::AlignLeft);
    stack->setAccessibleName(sources.title);
    setAccessibleName(sources.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, 16, 16.8, 14.4, std::nullopt, parent));
}

} // namespace DodiZavudiUI
