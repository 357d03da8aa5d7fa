#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

class QVBoxLayout;

namespace BramwickUI {
class CSSText;
}

namespace DodiZavudiUI {
class WidgetSparkChart;
}

namespace DodiZavudiApp {

// A small widget of the family board: title and figure, the spark taking the free height, and the
// trend in the colour of its tone. It opens the widget's chart focus or training, when it has one.
class FamilyWidgetCard : public DodiZavudiUI::OpeningCard {
    Q_OBJECT

public:
    FamilyWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText, std::function<void()> onOpen,
                     QWidget* parent = nullptr);

    // A new answer's figure, spark and trend in place, the trend shown or left out with it; false,
    // changing nothing, when the widget's title changed or it gained or lost its spark.
    bool present(const DodiZavudiKit::WidgetView& widget, std::function<void()> onOpen);

private:
    void showTrend(bool shown);

    QVBoxLayout* m_column;
    QString m_title;
    QString m_emptyText;
    BramwickUI::CSSText* m_figure;
    DodiZavudiUI::WidgetSparkChart* m_spark = nullptr;
    BramwickUI::CSSText* m_trend = nullptr;
};

} // namespace DodiZavudiApp
