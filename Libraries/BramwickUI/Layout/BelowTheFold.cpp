#include "BramwickUI/Layout/BelowTheFold.h"

#include "BramwickUI/Layout/SettlePendingLayouts.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace BramwickUI {

namespace {

BelowTheFold* openScope = nullptr;

const QEvent::Type paintedEvent = QEvent::Type(QEvent::registerEventType());

// Whether `part`'s top lies in what the window shows: the window clipped by the viewport of every
// scroll area between. A part without content has no height yet, so its top alone decides.
bool inView(const QWidget* part, const QWidget* window)
{
    if (!part->isVisibleTo(window))
        return false;
    QRect shown = window->rect();
    for (const QWidget* ancestor = part->parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
            area && area->viewport() == ancestor)
            shown &= QRect(ancestor->mapTo(window, QPoint()), ancestor->size());
    const QRect own(part->mapTo(window, QPoint()), part->size().expandedTo(QSize(1, 1)));
    return own.intersects(shown);
}

} // namespace

BelowTheFold::Scope::Scope(QWidget* window) : m_previous(openScope)
{
    if (window && window->isVisible())
        openScope = of(window->window());
}

BelowTheFold::Scope::~Scope() { openScope = m_previous; }

void BelowTheFold::make(QWidget* part, std::function<void()> content)
{
    if (openScope)
        openScope->m_parts.append({part, std::move(content)});
    else
        content();
}

BelowTheFold::BelowTheFold(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

BelowTheFold* BelowTheFold::of(QWidget* window)
{
    if (auto* existing = window->findChild<BelowTheFold*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new BelowTheFold(window);
}

bool BelowTheFold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && !m_parts.isEmpty()) {
        makeInView();
        // Handled once this paint is done.
        if (!m_parts.isEmpty() && !m_restWaits) {
            m_restWaits = true;
            QCoreApplication::postEvent(this, new QEvent(paintedEvent), Qt::LowEventPriority);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool BelowTheFold::event(QEvent* event)
{
    if (event->type() != paintedEvent)
        return QObject::event(event);
    // After what the paint itself left for the next turn, too.
    QTimer::singleShot(0, this, [this] {
        m_restWaits = false;
        makeRest();
    });
    return true;
}

void BelowTheFold::makeInView()
{
    // A part made moves the ones after it down, so the next is looked at once the page is laid out again.
    for (bool made = true; made;) {
        settlePendingLayouts();
        made = false;
        for (qsizetype i = 0; i < m_parts.size() && !made; ++i)
            if (m_parts[i].widget && inView(m_parts[i].widget, m_window)) {
                m_parts.takeAt(i).make();
                made = true;
            }
    }
}

void BelowTheFold::makeRest()
{
    for (Part& part : std::exchange(m_parts, {}))
        if (part.widget)
            part.make();
}

} // namespace BramwickUI
