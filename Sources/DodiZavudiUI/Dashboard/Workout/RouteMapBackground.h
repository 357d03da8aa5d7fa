#pragma once

#include "BramwickUI/Environment.h"
#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace BramwickUI {
class AnimationClock;
class Fade;
} // namespace BramwickUI

namespace Platform {
class Clock;
class MapSnapshotter;
class NetworkPath;
} // namespace Platform

namespace DodiZavudiUI {

class RouteMapImageCache;

// What map backgrounds work with: the clock they wait on, the snapshotter, the network watch, the
// picture cache and the clock of the fade. Tests and previews put their own into the environment.
struct RouteMapServices {
    Platform::Clock* clock = nullptr;
    Platform::MapSnapshotter* snapshotter = nullptr;
    Platform::NetworkPath* network = nullptr;
    RouteMapImageCache* cache = nullptr;
    BramwickUI::AnimationClock* animation = nullptr;

    // The process-wide ones; the first call starts the network watch.
    static RouteMapServices shared();
    bool operator==(const RouteMapServices&) const = default;
};

namespace RouteMapKeys {
extern const BramwickUI::EnvironmentKey<RouteMapServices> routeMapServices;
} // namespace RouteMapKeys

// The faded map picture behind a route, for a plan made only once the user allowed online content
// and left map backgrounds on. Pictures come from the cache, or from the snapshotter while the network
// watch reports the computer online; a reload for another width of the same area keeps the old
// picture until the new one arrives. No plan shows nothing. Takes no pointer and is decoration for
// assistive technology.
class RouteMapBackground : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    static constexpr int waitSteps = 20;
    static constexpr std::chrono::milliseconds waitStep{50};
    static constexpr std::chrono::milliseconds fadeIn{250};
    // The picture's colours at this saturation, at this opacity (lower in the dark).
    static constexpr double saturation = 0.25;
    static constexpr double lightOpacity = 0.55;
    static constexpr double darkOpacity = 0.45;
    // The map credit: its size and its inset from the trailing and bottom edges.
    static constexpr qreal creditSize = 9;
    static constexpr double creditSide = 9;
    static constexpr double creditEnds = 5;

    RouteMapBackground(std::optional<DodiZavudiKit::RouteMapSnapshotPlan> plan, std::optional<QString> credit,
                       QWidget* parent = nullptr);
    ~RouteMapBackground() override;

    void setPlan(std::optional<DodiZavudiKit::RouteMapSnapshotPlan> plan);
    void setCredit(std::optional<QString> credit);
    // The picture is drawn inside this rounding of the corners.
    void setCornerRadius(qreal radius);

    const std::optional<DodiZavudiKit::RouteMapSnapshotPlan>& plan() const { return m_plan; }
    const std::optional<QImage>& image() const { return m_image; }
    const std::optional<DodiZavudiKit::RouteMapSnapshotPlan>& shown() const { return m_shown; }
    bool online() const { return m_online; }
    // A load runs for each value this takes while the view is on screen: the plan's key and the online flag.
    QString taskId() const;
    // How far the picture and the credit have faded in, 0 to 1.
    double fade() const;
    // The picture's opacity once faded in.
    double imageOpacity() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void resolveServices();
    void restart();
    void onlineChanged();
    QCoro::Task<> load(quint64 run);
    void present(const QImage& image, const DodiZavudiKit::RouteMapSnapshotPlan& plan, bool fading);
    void clear();

    std::optional<DodiZavudiKit::RouteMapSnapshotPlan> m_plan;
    std::optional<QString> m_credit;
    // The picture as drawn: saturation 0.25.
    std::optional<QImage> m_image;
    std::optional<DodiZavudiKit::RouteMapSnapshotPlan> m_shown;
    bool m_online = false;
    qreal m_cornerRadius = 0;
    std::optional<RouteMapServices> m_services;
    std::unique_ptr<BramwickUI::Fade> m_fade;
    // Each load remembers its number; a newer number cancels it.
    quint64 m_run = 0;
};

} // namespace DodiZavudiUI
