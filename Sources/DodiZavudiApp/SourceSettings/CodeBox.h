#pragma once

#include "BramwickTokens/TokenColor.h"

#include <QWidget>

namespace DodiZavudiApp {

class SettingsLabel;

// Text from the core in the monospaced font, selectable and inset 8 points, on a rounded box; the
// text scrolls inside the box when the box is given a height range.
class CodeBox : public QWidget {
    Q_OBJECT

public:
    struct Fill {
        BramwickTokens::TokenColor color;
        qreal opacity = 1;
    };

    CodeBox(qreal fontSize, Fill fill, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // The box keeps between these heights and scrolls what does not fit.
    void setScrolling(int minimumHeight, int maximumHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fill m_fill;
    bool m_scrolls = false;
    SettingsLabel* m_text;
};

} // namespace DodiZavudiApp
