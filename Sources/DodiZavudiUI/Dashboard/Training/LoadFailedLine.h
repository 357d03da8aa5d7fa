#pragma once

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

struct LoadFailedLineStyle {
    static constexpr qreal textSize = 12;
    // Between the message and the retry link.
    static constexpr qreal spacing = 4;
    static constexpr qreal linkRingRadius = 3;
};

// The failure state of the training views: the message and a retry link, in the danger colour.
class LoadFailedLine : public QWidget {
    Q_OBJECT

public:
    LoadFailedLine(const QString& message, const QString& retryLabel, std::function<void()> retry,
                   QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
