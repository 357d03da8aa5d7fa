#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

namespace DodiZavudiApp {

// A small widget of the family board: title and figure, the spark taking the free height, and the
// trend in the colour of its tone. It opens the widget's chart focus or training, when it has one.
class FamilyWidgetCard : public DodiZavudiUI::OpeningCard {
    Q_OBJECT

public:
    FamilyWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText, std::function<void()> onOpen,
                     QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
