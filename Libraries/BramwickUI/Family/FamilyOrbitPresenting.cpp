#include "BramwickUI/Family/FamilyOrbitPresenting.h"

#include "BramwickUI/Family/FamilyOrbit.h"
#include "BramwickUI/Family/FamilyOrbitOverlay.h"
#include "BramwickUI/Family/FamilyOrbitView.h"

#include <QPointer>
#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

namespace BramwickUI::FamilyOrbitPresenting {

void install()
{
    FamilyOrbitPresenter::setToggle(&toggle);
}

FamilyOrbitOverlay* openOver(QWidget* window)
{
    for (FamilyOrbitOverlay* overlay : window->findChildren<FamilyOrbitOverlay*>(Qt::FindDirectChildrenOnly))
        if (!overlay->isDismissing())
            return overlay;
    return nullptr;
}

void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window)
{
    if (!window)
        return;
    if (FamilyOrbitOverlay* open = openOver(window)) {
        open->dismiss();
        return;
    }
    // The picture is taken before the overlay covers the window, and blurred off the GUI thread.
    const QImage picture = window->grab().toImage();
    auto* overlay = new FamilyOrbitOverlay(source, ownName, window);
    overlay->orbit()->setExpanded(false, false);
    overlay->orbit()->setExpanded(true, true);
    QPointer<FamilyOrbitOverlay> guard(overlay);
    QThreadPool::globalInstance()->start([picture, guard] {
        const QImage blurred = FamilyOrbitOverlay::blurred(picture);
        QMetaObject::invokeMethod(qApp, [guard, blurred] {
            if (guard)
                guard->setBackdrop(blurred);
        });
    });
}

} // namespace BramwickUI::FamilyOrbitPresenting
