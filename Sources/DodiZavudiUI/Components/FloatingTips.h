#pragma once

#include "BramwickUI/Environment.h"
#include "DodiZavudiKit/Chart/FloatingTips.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>

class QAbstractScrollArea;
class QWidget;

namespace DodiZavudiUI {

using FloatingTipRegistryRef = std::shared_ptr<DodiZavudiKit::FloatingTipRegistry>;

namespace ComponentKeys {
// The registry of the outermost tip closer around a widget; none outside any.
extern const BramwickUI::EnvironmentKey<FloatingTipRegistryRef> floatingTipRegistry;
} // namespace ComponentKeys

FloatingTipRegistryRef floatingTipRegistryOf(const QWidget* widget);

// Closes the registered tips whenever the scroll area's content moves (scrolled) or the area changes
// size (resized). Nested closers report to the outermost one: a closer inside another uses its registry.
class FloatingTipCloser : public QObject {
    Q_OBJECT

public:
    explicit FloatingTipCloser(QAbstractScrollArea* area, FloatingTipRegistryRef own = nullptr);

    const FloatingTipRegistryRef& registry() const { return m_registry; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Only compared with what the filter sees: an area's last events come while it is destroyed, when
    // it is no longer a scroll area to cast to.
    const QObject* m_area;
    FloatingTipRegistryRef m_registry;
};

// Registers a host's open tip under a fresh id with the registry around the host, and forgets it when
// the tip closes or the host goes away. The tips themselves are children of the window, raised above
// every card.
class FloatingTipDismissal : public QObject {
    Q_OBJECT

public:
    FloatingTipDismissal(QWidget* host, std::function<void()> close);
    ~FloatingTipDismissal() override;

    void setOpen(bool open);
    bool isOpen() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publish();
    void forget();

    QPointer<QWidget> m_host;
    std::function<void()> m_close;
    QUuid m_id = QUuid::createUuid();
    FloatingTipRegistryRef m_registered;
    bool m_open = false;
};

} // namespace DodiZavudiUI
