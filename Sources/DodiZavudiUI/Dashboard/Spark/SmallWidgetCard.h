#pragma once

#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

namespace DodiZavudiUI {

// An older, self-contained card of one widget: title, main figure, trend and a canvas spark in the
// dashboard palette. It opens only a widget with a chart focus.
class SmallWidgetCard : public OpeningCard {
    Q_OBJECT

public:
    SmallWidgetCard(const DodiZavudiKit::WidgetView& widget, const QString& emptyText, std::function<void()> onOpen,
                    QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
