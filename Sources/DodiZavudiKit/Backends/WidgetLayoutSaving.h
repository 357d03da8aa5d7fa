#pragma once

#include "DodiZavudiKit/Models/Widgets/WidgetLayout.h"

#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

// Where the widget board saves its layout: the core, which answers with the layout as it stored it.
class WidgetLayoutSaving {
public:
    virtual ~WidgetLayoutSaving() = default;
    virtual QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin) = 0;
};

} // namespace DodiZavudiKit
