#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {
class PinnedScrollArea;
}

namespace DodiZavudiUI {

// A request to scroll the modal's body so that the element's anchor point meets the same point of
// the visible area; change the token to repeat a request.
struct DashboardModalScroll {
    QString id;
    QPointF anchor;
    int token = 0;
    bool operator==(const DashboardModalScroll&) const = default;
};

// The modal's own look; what its callers vary is in its options.
struct DashboardModalStyle {
    // The least room left between the panel and the area's edges: below it and at each side.
    static constexpr double minBottomInset = 16;
    static constexpr double sideInset = 16;
    static constexpr qreal radius = 14;
    static constexpr qreal borderWidth = 1;
    static constexpr qreal fontSize = 13.1;
    // Between a scrolling modal's fixed header and its body.
    static constexpr qreal headerGap = 10;
    // The panel's soft shadow: inset from its bounds, blurred and moved down.
    static constexpr qreal shadowInset = 18;
    static constexpr qreal shadowBlur = 24;
    static constexpr qreal shadowOffset = 24;
};

struct DashboardModalOptions {
    double width = 448;
    std::optional<double> maxHeightInset;
    bool fillsHeight = false;
    double topInset = 16;
    // Top, leading (left), bottom, trailing (right).
    QMarginsF padding;
    std::optional<QString> label;
    std::function<void()> onDismiss;
    std::function<void()> onEscape;
};

// The modal's panel placement inside the window area.
struct DashboardModalGeometry {
    static double bottomInset(std::optional<double> maxHeightInset, double topInset);
    // The panel for an area and the height its content asks for (header and body together).
    static QRectF panel(const QSizeF& area, const DashboardModalOptions& options, double contentHeight);
};

// The dashboard's in-window modal: a dimming scrim over the whole window that dismisses on a click,
// and a rounded panel holding the content, with a fixed header and a scrolling body when a maximum
// height inset is given. Escape runs onEscape, else onDismiss, unless a popup over it claims the key
// first. It covers its parent.
class DashboardModal : public QWidget {
    Q_OBJECT

public:
    DashboardModal(DashboardModalOptions options, QWidget* content, QWidget* header, QWidget* parent);

    bool scrolls() const { return m_scroll != nullptr; }
    // Elements of the content that scroll requests may name.
    void setScrollElement(const QString& id, QWidget* element);
    void setScrollTarget(std::optional<DashboardModalScroll> target);

protected:
    // For modals that rename the panel as their content changes.
    QWidget* panel() const { return m_panel; }
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layOut();
    double contentHeight(double panelWidth) const;
    void scrollNow(const DashboardModalScroll& target);

    DashboardModalOptions m_options;
    QWidget* m_panel;
    QWidget* m_paddedContent;
    QWidget* m_headerRow = nullptr;
    BramwickUI::PinnedScrollArea* m_scroll = nullptr;
    QHash<QString, QPointer<QWidget>> m_elements;
    std::optional<DashboardModalScroll> m_scrollTarget;
    bool m_scrollTargetSeen = false;
};

} // namespace DodiZavudiUI
