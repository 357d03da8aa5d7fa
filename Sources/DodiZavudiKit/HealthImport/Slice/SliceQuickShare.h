#pragma once

#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

#include <QUrl>

#include <optional>

namespace DodiZavudiKit {

// A "healthslice://share?period=…&to=…" link, read and written only. Acting on one (exporting and handing
// the zip on) needs the user's confirmation: a link may come from anywhere.
struct SliceQuickShare {
    enum class Target { share, files };

    static inline const QString scheme = QStringLiteral("healthslice");

    std::optional<SliceSelection::Preset> preset;
    Target target = Target::share;

    bool operator==(const SliceQuickShare&) const = default;

    static std::optional<SliceQuickShare> read(const QUrl& url);
    QUrl url() const;
    SliceSelection selection(const SliceSelection& last, const QString& today, const HealthDayPlan& plan) const;
};

template <> struct RawTexts<SliceQuickShare::Target> {
    static constexpr std::array<std::pair<SliceQuickShare::Target, std::u16string_view>, 2> table{{
        {SliceQuickShare::Target::share, u"share"},
        {SliceQuickShare::Target::files, u"files"},
    }};
};

} // namespace DodiZavudiKit
