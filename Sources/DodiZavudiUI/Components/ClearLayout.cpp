#include "DodiZavudiUI/Components/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace DodiZavudiUI {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleted later: the widget may be the one whose click caused the rebuild.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

} // namespace DodiZavudiUI
