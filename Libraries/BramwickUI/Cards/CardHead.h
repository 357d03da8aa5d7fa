#pragma once

#include <QWidget>

namespace BramwickUI {

// A card's title line: up to two lines of title, then an optional trailing control at its ideal size.
class CardHead : public QWidget {
    Q_OBJECT

public:
    CardHead(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);
};

} // namespace BramwickUI
