#pragma once

#include <QWidget>

namespace BramwickUI {

class CSSText;

// A card's title line: up to two lines of title, then an optional trailing control at its ideal size.
class CardHead : public QWidget {
    Q_OBJECT

public:
    CardHead(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    CSSText* titleText() const { return m_title; }
    QWidget* trailing() const { return m_trailing; }

private:
    CSSText* m_title;
    QWidget* m_trailing;
};

} // namespace BramwickUI
