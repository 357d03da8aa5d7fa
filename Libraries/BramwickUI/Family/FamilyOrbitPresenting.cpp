/*
 * Toggles the orbit overlay over a window. Opening grabs the window's picture, creates the overlay
 * and has a pool thread frost the picture; the result is posted back to the GUI thread, which sets
 * the backdrop before it expands the overlay. The window's direct children are the only record of
 * what is open, so a toggle looks there first.
 */
#include "BramwickUI/Family/FamilyOrbitPresenting.h"

#include "BramwickUI/Family/FamilyOrbit.h"
#include "BramwickUI/Family/FamilyOrbitGlass.h"
#include "BramwickUI/Family/FamilyOrbitOverlayRoot.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace BramwickUI::FamilyOrbitPresenting {

void install()
{
    FamilyOrbitPresenter::setToggle(
        [](FamilyOrbitSource& source, const QString& ownName, QWidget* window) { toggle(source, ownName, window); });
}

FamilyOrbitOverlayRoot* openOver(QWidget* window)
{
    for (FamilyOrbitOverlayRoot* overlay : window->findChildren<FamilyOrbitOverlayRoot*>(Qt::FindDirectChildrenOnly))
        if (!overlay->isRemoved())
            return overlay;
    return nullptr;
}

QImage snapshot(QWidget* window)
{
    if (window->width() <= 0 || window->height() <= 0)
        return {};
    return window->grab().toImage();
}

void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window, AnimationClock& animations,
            Platform::Clock& clock)
{
    if (!window)
        return;
    if (FamilyOrbitOverlayRoot* open = openOver(window)) {
        open->dismiss();
        return;
    }
    // The picture is taken before the overlay covers the window.
    const QImage picture = snapshot(window);
    auto* overlay = new FamilyOrbitOverlayRoot(source, ownName, window, animations, clock);
    if (picture.isNull()) {
        // Queued, so the expansion starts from the event loop after toggle() has returned, as it
        // does on the frosted path.
        QMetaObject::invokeMethod(overlay, &FamilyOrbitOverlayRoot::expand, Qt::QueuedConnection);
        return;
    }
    // The worker only carries the guard; it is tested in the posted call, because the overlay may
    // be deleted while the picture is being frosted.
    QThreadPool::globalInstance()->start([picture, guard = QPointer<FamilyOrbitOverlayRoot>(overlay)] {
        const QImage frosted = FamilyOrbitGlass::frosted(picture);
        QMetaObject::invokeMethod(qApp, [guard, frosted] {
            if (!guard)
                return;
            guard->setBackdrop(FamilyOrbitBackdrop::snapshot(frosted));
            guard->expand();
        });
    });
}

} // namespace BramwickUI::FamilyOrbitPresenting
