#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

namespace DodiZavudiKit {

// The sources whose own OAuth client the user registers; they share one settings page.
enum class OwnClientSource { oura, polar, whoop };

template <> struct RawTexts<OwnClientSource> {
    static constexpr std::array<std::pair<OwnClientSource, std::u16string_view>, 3> table{{
        {OwnClientSource::oura, u"oura"},
        {OwnClientSource::polar, u"polar"},
        {OwnClientSource::whoop, u"whoop"},
    }};
};

std::optional<OwnClientSource> ownClientSource(SourceID source);
SourceID sourceID(OwnClientSource source);
// "health.<source>.<suffix>"
QString key(OwnClientSource source, const QString& suffix);
// "health.help.<source>.<suffix>"
QString helpKey(OwnClientSource source, const QString& suffix);
// The note under the page's connect rows.
QString noteKey(OwnClientSource source);

} // namespace DodiZavudiKit
