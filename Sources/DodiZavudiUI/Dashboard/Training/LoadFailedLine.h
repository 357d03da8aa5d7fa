#pragma once

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

// The failure state of the training views: the message and a retry link, in the danger colour.
class LoadFailedLine : public QWidget {
    Q_OBJECT

public:
    LoadFailedLine(const QString& message, const QString& retryLabel, std::function<void()> retry,
                   QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
