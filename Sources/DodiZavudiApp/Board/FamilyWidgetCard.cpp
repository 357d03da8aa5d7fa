/*
 * Shows one widget as a card whose parts are changed in place where possible. The constructor
 * fixes the title and whether there is a spark, then fills in the rest through the same update
 * later answers use. When that update returns false, the card no longer fits the widget and the
 * caller has to build another. The trend line is the one part that comes and goes in a living
 * card, and it finds its place by counting layout items, so the column's order matters.
 */
#include "DodiZavudiApp/Board/FamilyWidgetCard.h"

#include "BramwickUI/Cards/CardHead.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkChart.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace BW = BramwickUICore::BW;
using BramwickUI::ColorSource;
using DodiZavudiKit::WidgetTone;

namespace {

ColorSource accent()
{
    return ColorSource::themed([](const BramwickUI::BramwickTheme& theme) { return theme.accent; });
}

ColorSource toneColor(std::optional<WidgetTone> tone)
{
    // A missing tone equals neither value and so ends as the muted colour, like a neutral one.
    if (tone == WidgetTone::good)
        return accent();
    return tone == WidgetTone::bad ? BW::red() : BW::mist();
}

} // namespace

FamilyWidgetCard::FamilyWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText,
                                   std::function<void()> onOpen, QWidget* parent)
    : OpeningCard(parent), m_title(widget.title), m_emptyText(emptyText),
      m_figure(new BramwickUI::CSSText(QString(), {15, QFont::DemiBold, 1.5, 0, false, true, false}, BW::bone()))
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new BramwickUI::CardHead(widget.title, m_figure));
    if (widget.spark) {
        m_spark = new DodiZavudiUI::WidgetSparkChart(*widget.spark, accent());
        m_spark->setMinimumHeight(64);
        m_column->addWidget(m_spark, 1);
    } else {
        // Takes the free height that the spark would have taken, which keeps the head at the top.
        m_column->addStretch(1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DodiZavudiUI::dashboardCard(content, 18, 20, 20, std::nullopt, parent));
    present(widget, std::move(onOpen));
}

void FamilyWidgetCard::showTrend(bool shown)
{
    if (shown == bool(m_trend))
        return;
    // Below the head and the spark, above the free height of a card without spark.
    const int at = m_spark ? 2 : 1;
    if (shown) {
        // With a spark the column reads head 0, spark 1, gap 2, trend 3; without one it reads head
        // 0, gap 1, trend 2, stretch 3.
        m_column->insertSpacing(at, 8);
        m_trend = new BramwickUI::CSSText(QString(), {12, QFont::Normal, 1.5, 0, false, true, false}, BW::mist());
        m_column->insertWidget(at + 1, m_trend);
    } else {
        delete m_trend;
        m_trend = nullptr;
        // The gap still sits at this index once the text is gone. Taking it out hands over
        // ownership, so it is deleted here.
        delete m_column->takeAt(at);
    }
}

bool FamilyWidgetCard::present(const DodiZavudiKit::WidgetView& widget, std::function<void()> onOpen)
{
    // Tested before anything is touched, so a refusal leaves the card as it was. It also
    // guarantees that the spark read below exists whenever the chart does.
    if (widget.title != m_title || bool(widget.spark) != bool(m_spark))
        return false;
    // Comes first, since the text and colour of the trend are set below only if its label exists.
    showTrend(widget.trendText.has_value());
    // Data without a value shows a dash, while no data shows the text given at construction.
    const QString value = widget.hasData ? widget.value.value_or(QStringLiteral("\u2013")) : m_emptyText;
    m_figure->setText(value);
    m_figure->setColor(widget.hasData ? BW::bone() : BW::mist());
    QStringList spoken{widget.title, value};
    if (m_spark)
        m_spark->setSpark(*widget.spark);
    if (m_trend) {
        m_trend->setText(*widget.trendText);
        m_trend->setColor(toneColor(widget.trendTone));
        spoken << *widget.trendText;
    }
    setAccessibleName(spoken.join(u' '));
    // The children pass their clicks on to the card; the curve still sees the pointer for its tip.
    setOpenAction(widget.focus || widget.opensTraining() ? std::move(onOpen) : std::function<void()>());
    return true;
}

} // namespace DodiZavudiApp
