#include "BramwickUI/Family/FamilyPageColumn.h"

#include "BramwickUI/Layout/FocusScrollFollower.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace BramwickUI {

namespace {
const char* const publishedHeader = "familyPageHeader";

// A header published from a widget: a child of that widget while no column shows it.
QWidget* headerOf(const QWidget* view) { return view->property(publishedHeader).value<QPointer<QWidget>>().data(); }
} // namespace

FamilyPageColumn::FamilyPageColumn(int horizontalPadding, QWidget* header, QWidget* content, QWidget* parent)
    : QWidget(parent), m_padding(horizontalPadding), m_ownHeader(header ? header : new QWidget),
      m_headerSlot(new QWidget), m_headerLayout(new QVBoxLayout(m_headerSlot)), m_scroll(new PinnedScrollArea)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_headerLayout->setContentsMargins(m_padding, 0, m_padding, 0);
    // An empty header still keeps a point between the top and the content.
    m_headerSlot->setMinimumHeight(1);
    stack->addWidget(m_headerSlot);
    m_scroll->setMinimumWidth(0);
    // The header lies above the scroll area, not over it.
    FocusScrollFollower::install(m_scroll);
    stack->addWidget(m_scroll, 1);
    m_scroll->viewport()->installEventFilter(this);
    m_ownHeader->setParent(m_headerSlot);
    // Shown only once it is the header shown; a page may publish its own from the start.
    m_ownHeader->hide();
    setContent(content);
}

FamilyPageColumn* FamilyPageColumn::of(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* column = qobject_cast<FamilyPageColumn*>(w))
            return column;
    }
    return nullptr;
}

void FamilyPageColumn::setContent(QWidget* content)
{
    if (content != m_content) {
        // The area deletes the content it held.
        m_scroll->setContent(content);
        m_content = content;
    }
    refreshHeader();
}

bool FamilyPageColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        alignHeaderWithViewport();
    return QWidget::eventFilter(watched, event);
}

void FamilyPageColumn::alignHeaderWithViewport()
{
    const int beside = std::max(m_scroll->width() - m_scroll->viewport()->width(), 0);
    m_headerLayout->setContentsMargins(m_padding, 0, m_padding + beside, 0);
}

int FamilyPageColumn::headerHeight() const { return m_headerSlot->height(); }

void FamilyPageColumn::refreshHeader()
{
    QWidget* latest = nullptr;
    if (m_content) {
        QList<QWidget*> publishers = {m_content};
        // Depth first, in widget order: the last publisher wins. Pages hidden in the content publish nothing.
        publishers += m_content->findChildren<QWidget*>();
        for (QWidget* w : std::as_const(publishers)) {
            QWidget* published = headerOf(w);
            if (published && (w == m_content || w->isVisibleTo(m_content)))
                latest = w;
        }
    }
    showHeaderOf(latest);
}

void FamilyPageColumn::showHeaderOf(QWidget* publisher)
{
    QWidget* header = publisher ? headerOf(publisher) : m_ownHeader;
    if (m_shown == header)
        return;
    if (m_shown) {
        m_headerLayout->removeWidget(m_shown);
        m_shown->hide();
        // A published header goes back to its publisher, which owns it.
        if (m_shown != m_ownHeader && m_shownPublisher)
            m_shown->setParent(m_shownPublisher);
    }
    if (m_shownPublisher)
        disconnect(m_shownPublisher, &QObject::destroyed, this, nullptr);
    m_shown = header;
    m_shownPublisher = publisher;
    if (publisher) {
        connect(publisher, &QObject::destroyed, this, [this] {
            delete m_shown.data();
            m_shownPublisher = nullptr;
            refreshHeader();
        });
    }
    header->setParent(m_headerSlot);
    m_headerLayout->addWidget(header);
    header->show();
}

void familyPageHeader(QWidget* view, QWidget* header)
{
    header->hide();
    header->setParent(view);
    view->setProperty(publishedHeader, QVariant::fromValue(QPointer<QWidget>(header)));
    if (FamilyPageColumn* column = FamilyPageColumn::of(view))
        column->refreshHeader();
}

} // namespace BramwickUI
