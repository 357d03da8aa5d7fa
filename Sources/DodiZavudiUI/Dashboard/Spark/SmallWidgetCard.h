#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

namespace DodiZavudiUI {

class DashboardText;
class SparkView;

// An older, self-contained card of one widget: title, main figure, trend and a canvas spark in the
// dashboard palette. It opens only a widget with a chart focus.
class SmallWidgetCard : public OpeningCard {
    Q_OBJECT

public:
    SmallWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText, std::function<void()> onOpen,
                    QWidget* parent = nullptr);

    DashboardText* figure() const { return m_figure; }
    DashboardText* trend() const { return m_trend; }
    SparkView* spark() const { return m_spark; }

private:
    DashboardText* m_figure;
    DashboardText* m_trend = nullptr;
    SparkView* m_spark = nullptr;
};

} // namespace DodiZavudiUI
