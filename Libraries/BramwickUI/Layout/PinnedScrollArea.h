#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

#include <functional>

class QVBoxLayout;

namespace BramwickUI {

// A vertical scroll area whose optional header stays pinned over the top of the visible area while
// the content scrolls under it. Content widgets register anchors by id; scrolling to an anchor brings
// the point `offset` above the anchored widget's top to the top of the visible area (animated unless
// Reduce Motion is on). Positions in the visible area are its coordinate space.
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
    QWidget* content() const { return m_content; }
    double headerHeight() const { return m_headerHeight; }

    // The offset is read when scrolling, so it may follow the header's height.
    void setAnchor(const QString& id, QWidget* target, std::function<double()> offset);
    void removeAnchor(const QString& id);
    bool hasAnchor(const QString& id) const;
    // The scroll position that brings the anchor to the top; none for an unknown id.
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
    struct Anchor {
        QPointer<QWidget> target;
        std::function<double()> offset;
    };

    void layOutHeader();

    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_topSpace;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_decoration;
    int m_decorationHeight = 0;
    QPointer<QWidget> m_content;
    double m_headerHeight = 0;
    QHash<QString, Anchor> m_anchors;
    QVariantAnimation m_animation;
};

} // namespace BramwickUI
