/*
 * Keeps finished map pictures in one shared QCache, which owns them, and hands out copies that
 * share their pixels until one side changes them.
 */
#include "DodiZavudiUI/Dashboard/Workout/RouteMapImageCache.h"

namespace DodiZavudiUI {

RouteMapImageCache& RouteMapImageCache::shared()
{
    static RouteMapImageCache cache;
    return cache;
}

std::optional<QImage> RouteMapImageCache::image(const QString& key) const
{
    if (const QImage* found = m_cache.object(key))
        return *found;
    return std::nullopt;
}

void RouteMapImageCache::insert(const QString& key, const QImage& image) { m_cache.insert(key, new QImage(image)); }

} // namespace DodiZavudiUI
