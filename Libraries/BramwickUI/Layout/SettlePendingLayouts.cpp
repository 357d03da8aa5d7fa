#include "BramwickUI/Layout/SettlePendingLayouts.h"

#include <QCoreApplication>
#include <QEvent>

namespace BramwickUI {

namespace {

// Counts the layout requests the application hands out, to know when none is left.
class LayoutRequestCount : public QObject {
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++delivered;
        return false;
    }
};

} // namespace

void settlePendingLayouts()
{
    // Called again while it settles, the round in progress takes the new requests too.
    static bool settling = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || settling)
        return;
    settling = true;
    LayoutRequestCount count;
    application->installEventFilter(&count);
    // A request posted while requests are handed out waits for the next round. The rounds are bounded,
    // as a widget that asks anew each time it is laid out would otherwise hold the thread.
    constexpr int maxRounds = 64;
    for (int round = 0; round < maxRounds; ++round) {
        count.delivered = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (count.delivered == 0)
            break;
    }
    application->removeEventFilter(&count);
    settling = false;
}

} // namespace BramwickUI
