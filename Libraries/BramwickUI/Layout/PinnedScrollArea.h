#pragma once

#include "BramwickUI/AnimationClock.h"
#include <QPointer>

#include <QScrollArea>

#include <optional>

class QVBoxLayout;

namespace BramwickUI {

// A vertical scroll area whose optional header stays pinned over the top of the visible area while
// the content scrolls under it. Content widgets are marked as anchors with an id and a gap; scrolling
// to an anchor brings the widget's top to gap points below the pinned header (animated unless Reduce
// Motion is on). Positions in the visible area are its coordinate space.
class PinnedScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit PinnedScrollArea(QWidget* parent = nullptr);

    void setHeader(QWidget* header);
    QWidget* header() const { return m_header; }
    // A widget drawn just below the pinned header, over the content, taking no clicks (a shadow).
    void setHeaderDecoration(QWidget* below, int height);
    // The content scrolls below the header's height; the area owns it.
    void setContent(QWidget* content);
    double headerHeight() const { return m_headerHeight; }

    // Marks a widget of the content as the anchor of an id; the last marked widget of an id wins.
    static void markAnchor(QWidget* target, const QString& id, double gap);
    QWidget* anchor(const QString& id) const;
    // The scroll position that brings the anchor below the header; none for an unknown id.
    std::optional<int> anchorPosition(const QString& id) const;
    bool scrollToAnchor(const QString& id, bool animated);
    void scrollToTop(bool animated);
    void scrollTo(int position, bool animated);

    // A point of a widget inside the area in the coordinates of the visible area.
    QPointF mapToViewport(const QWidget* widget, const QPointF& point) const;

Q_SIGNALS:
    void headerHeightChanged(double height);
    void viewportSizeChanged(const QSizeF& size);
    void contentScrolled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layOutHeader();

    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_topSpace;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_decoration;
    int m_decorationHeight = 0;
    QPointer<QWidget> m_content;
    double m_headerHeight = 0;
    Animation m_animation;
};

} // namespace BramwickUI
