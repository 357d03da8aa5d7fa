#pragma once

#include "BramwickUI/AnimationClock.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapBackground.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapImageCache.h"
#include "Platform/MapSnapshotter.h"
#include "Platform/NetworkPath.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ManualNetworkPath.h"

#include <QColor>
#include <QPainter>

namespace RouteMapTest {

// Answers each request after `delay` on the clock with a picture of the requested size: a street grid
// on a light or dark ground. Keeps every request.
class FakeSnapshotter final : public Platform::MapSnapshotter {
public:
    explicit FakeSnapshotter(Platform::Clock& clock) : m_clock(clock) {}

    QCoro::Task<std::optional<QImage>> snapshot(Platform::MapSnapshotRequest request) override
    {
        requests.append(request);
        co_await Platform::sleepFor(m_clock, delay);
        if (!answers)
            co_return std::nullopt;
        co_return picture(request);
    }

    static QImage picture(const Platform::MapSnapshotRequest& request)
    {
        QImage image(request.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(request.dark ? QColor(0x2b, 0x2f, 0x36) : QColor(0xe8, 0xe4, 0xd8));
        QPainter painter(&image);
        painter.setPen(QPen(request.dark ? QColor(0x50, 0x58, 0x66) : QColor(0xff, 0xff, 0xff), 6));
        for (int x = 20; x < image.width(); x += 70)
            painter.drawLine(x, 0, x + 40, image.height());
        for (int y = 15; y < image.height(); y += 55)
            painter.drawLine(0, y, image.width(), y - 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(request.dark ? QColor(0x24, 0x4a, 0x3a) : QColor(0xb8, 0xdc, 0xb0));
        painter.drawEllipse(
            QRectF(image.width() * 0.35, image.height() * 0.3, image.width() * 0.3, image.height() * 0.4));
        return image;
    }

    std::chrono::milliseconds delay{100};
    bool answers = true;
    QList<Platform::MapSnapshotRequest> requests;

private:
    Platform::Clock& m_clock;
};

// Everything a map background works with, by hand: time, network, pictures, the cache and the fade.
struct Services {
    Platform::ManualClock clock;
    BramwickUI::AnimationClock animation{clock};
    FakeSnapshotter snapshotter{clock};
    Platform::ManualNetworkPath network;
    DodiZavudiUI::RouteMapImageCache cache;

    DodiZavudiUI::RouteMapServices services() { return {&clock, &snapshotter, &network, &cache, &animation}; }
};

} // namespace RouteMapTest
