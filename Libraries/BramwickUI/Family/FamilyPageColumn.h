#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace BramwickUI {

class PinnedScrollArea;

// One page of a family app's detail area: a header that stays at the top and the content below it in a
// vertical scroll view, starting exactly where the header ends. The header shown is the one a widget
// inside the content publishes with familyPageHeader (the last in widget order wins), else the
// column's own. The scroll view is a pinned scroll area without a header of its own, so a page inside
// scrolls to its anchors as in an area of its own.
class FamilyPageColumn : public QWidget {
    Q_OBJECT

public:
    FamilyPageColumn(int horizontalPadding, QWidget* header, QWidget* content, QWidget* parent = nullptr);

    // The nearest column around a widget.
    static FamilyPageColumn* of(const QWidget* widget);

    void setContent(QWidget* content);
    int headerHeight() const;

    // Looks again for published headers (the content's widgets changed).
    void refreshHeader();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the header `publisher` published, or the column's own for none.
    void showHeaderOf(QWidget* publisher);
    // The header as wide as the scroll view's visible part, so the two line up beside a scroll bar.
    void alignHeaderWithViewport();

    int m_padding;
    QWidget* m_ownHeader;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_shown;
    QPointer<QWidget> m_shownPublisher;
    QWidget* m_headerSlot;
    QVBoxLayout* m_headerLayout;
    PinnedScrollArea* m_scroll;
};

// Publishes `header` from `view` to the page column around it. The column takes the header over when
// it shows it; `view` changes in nothing else.
void familyPageHeader(QWidget* view, QWidget* header);

} // namespace BramwickUI
