#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

struct BarItem {
    QString id;
    QString label;
    qreal value = 0;
    BramwickUICore::DynamicColor color;
};

// Labelled horizontal meters, one row per item: the name and the formatted value over a meter.
class BarList : public QWidget {
    Q_OBJECT

public:
    BarList(const QList<BarItem>& items, std::optional<qreal> ceiling, const std::function<QString(qreal)>& format,
            QWidget* parent = nullptr);
};

} // namespace BramwickUI
