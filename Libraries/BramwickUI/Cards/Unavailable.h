#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

// Says that something cannot be used; the reason, or else the text itself, is the tooltip.
class Unavailable : public QWidget {
    Q_OBJECT

public:
    Unavailable(const QString& text, std::optional<QString> reason = std::nullopt, QWidget* parent = nullptr);
};

} // namespace BramwickUI
