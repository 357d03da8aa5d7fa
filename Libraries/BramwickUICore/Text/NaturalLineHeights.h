#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace BramwickUICore {

// The natural line height of the system font per size and kind, measured once and kept for the
// process. Weight and design play no part, so one entry serves every weight of a size.
class NaturalLineHeights {
public:
    using Measure = std::function<qreal(qreal size, bool mono)>;

    // Measures with the font's own line spacing.
    static NaturalLineHeights& shared();

    explicit NaturalLineHeights(Measure measure);

    qreal value(qreal size, bool mono);
    static QString key(qreal size, bool mono);
    qsizetype cachedCount() const { return m_cache.size(); }

private:
    Measure m_measure;
    QHash<QString, qreal> m_cache;
};

} // namespace BramwickUICore
