/*
 * Links floating tips to the scroll areas around them. FloatingTipCloser shares a registry through
 * the widget environment and tells it of scrolls and resizes, while FloatingTipDismissal keeps a
 * close action registered there as long as its tip is open and its host is shown.
 */
#include "DodiZavudiUI/Components/FloatingTips.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace DodiZavudiUI {

namespace ComponentKeys {
// Defaults to null, so a tip outside any such area registers nowhere.
const BramwickUI::EnvironmentKey<FloatingTipRegistryRef> floatingTipRegistry{"floatingTipRegistry",
                                                                             [] { return FloatingTipRegistryRef(); }};
} // namespace ComponentKeys

FloatingTipRegistryRef floatingTipRegistryOf(const QWidget* widget)
{
    return BramwickUI::Environment::of(widget).value(ComponentKeys::floatingTipRegistry);
}

FloatingTipCloser::FloatingTipCloser(QAbstractScrollArea* area, FloatingTipRegistryRef own)
    : QObject(area), m_area(area)
{
    // An outer registry wins over the one passed in, so nested scroll areas share it and a scroll
    // of either reports to the same tips.
    const QWidget* above = area->parentWidget();
    m_registry = above ? floatingTipRegistryOf(above) : nullptr;
    if (!m_registry)
        m_registry = own ? std::move(own) : std::make_shared<DodiZavudiKit::FloatingTipRegistry>();
    BramwickUI::Environment::install(area).set(ComponentKeys::floatingTipRegistry, m_registry);
    const auto scrolled = [registry = m_registry] { registry->scrolled(); };
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    area->installEventFilter(this);
}

bool FloatingTipCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        m_registry->resized();
    return QObject::eventFilter(watched, event);
}

FloatingTipDismissal::FloatingTipDismissal(QWidget* host, std::function<void()> close)
    : QObject(host), m_host(host), m_close(std::move(close))
{
    host->installEventFilter(this);
}

FloatingTipDismissal::~FloatingTipDismissal() { forget(); }

void FloatingTipDismissal::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    publish();
}

bool FloatingTipDismissal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        // The registry is looked up afresh on showing, as the host may have moved to another area
        // while hidden.
        if (event->type() == QEvent::Show)
            publish();
        else if (event->type() == QEvent::Hide)
            forget();
    }
    return QObject::eventFilter(watched, event);
}

void FloatingTipDismissal::publish()
{
    if (!m_host)
        return;
    if (!m_open) {
        forget();
        return;
    }
    m_registered = floatingTipRegistryOf(m_host);
    if (m_registered) {
        // The registry may outlive the host; the action checks that the dismissal still exists.
        m_registered->registerTip(m_id, [self = QPointer<FloatingTipDismissal>(this)] {
            if (self && self->m_close) {
                // Cleared before the callback, so a setOpen(false) made inside it returns early.
                self->m_open = false;
                self->m_close();
            }
        });
    }
}

// Dropping the reference makes a repeated call harmless, as when a hidden host is destroyed.
void FloatingTipDismissal::forget()
{
    if (m_registered)
        m_registered->unregister(m_id);
    m_registered.reset();
}

} // namespace DodiZavudiUI
