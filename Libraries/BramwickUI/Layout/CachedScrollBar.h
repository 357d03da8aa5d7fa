#pragma once

#include <QPixmap>
#include <QScrollBar>

namespace BramwickUI {

// A scroll bar that keeps its last picture and paints it again while nothing it shows has changed:
// the style's drawing of a tall bar costs more than much of the page beside it. Under the pointer or
// while a button is held it draws afresh, as the style's hover and press looks follow the pointer.
class CachedScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style's picture depends on.
    struct Look {
        QSize size;
        qreal devicePixelRatio = 1;
        int state = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        qint64 paletteKey = 0;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };

    QPixmap m_picture;
    Look m_pictureLook;
};

} // namespace BramwickUI
