#pragma once

#include <QCache>
#include <QImage>
#include <QString>

#include <optional>

namespace DodiZavudiUI {

// The map pictures behind routes as drawn (faded), by plan key, for the life of the process; the least recently used
// picture makes room for the 31st. Nothing is written to disk. GUI thread only.
class RouteMapImageCache {
public:
    static constexpr qsizetype limit = 30;

    RouteMapImageCache() : m_cache(limit) {}

    static RouteMapImageCache& shared();

    std::optional<QImage> image(const QString& key) const;
    void insert(const QString& key, const QImage& image);

private:
    QCache<QString, QImage> m_cache;
};

} // namespace DodiZavudiUI
