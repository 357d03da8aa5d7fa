/*
 * Records the fonts asked for across the process, in a set that finds repeats and a list that
 * keeps their order, both behind one mutex. A per-thread counter turns the recording off.
 */
#include "BramwickUICore/Text/FontsAsked.h"

#include <QMutex>
#include <QSet>

namespace BramwickUICore {

size_t qHash(const FontAsked& font, size_t seed = 0)
{
    return qHashMulti(seed, font.size, int(font.weight), int(font.design));
}

namespace {

struct Asked {
    QMutex mutex;
    QSet<FontAsked> seen;
    QList<FontAsked> inOrder;
};

Asked& asked()
{
    static Asked instance;
    return instance;
}

// A count and not a flag, so guards can nest: with two alive it is 2, and noting resumes once both
// are gone.
thread_local int notNoted = 0;

} // namespace

FontsNotNoted::FontsNotNoted() { ++notNoted; }

FontsNotNoted::~FontsNotNoted() { --notNoted; }

void noteFontAsked(const FontAsked& font)
{
    if (notNoted > 0)
        return;
    Asked& all = asked();
    const QMutexLocker lock(&all.mutex);
    if (all.seen.contains(font))
        return;
    all.seen.insert(font);
    all.inOrder.append(font);
}

QList<FontAsked> fontsAsked()
{
    Asked& all = asked();
    const QMutexLocker lock(&all.mutex);
    return all.inOrder;
}

} // namespace BramwickUICore
