#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardCompare.h"

#include <QDateTime>

namespace DodiZavudiKit {

// Day texts "%04d-%02d-%02d" and local midnights, in the Gregorian calendar and the current time zone.
struct IsoDay {
    static std::optional<QDateTime> date(const QString& text);
    static QString string(const QDateTime& date);
};

// What the compare dialog edits before it applies a request.
struct CompareDraft {
    CompareKind kind = CompareKind::previous;
    QString fromDay;
    QString toDay;
    QList<DashboardCompare::Dialog::Option> options;

    CompareDraft(const DashboardCompare::Dialog& dialog, const std::optional<CompareRequest>& current);

    void pick(CompareKind kind);
    bool isSelectable(CompareKind kind) const;
    // The next enabled kind in the direction of the step's sign, wrapping around.
    std::optional<CompareKind> neighbor(qint64 step) const;
    void editFrom(const QString& day);
    void editTo(const QString& day);
    bool isInvalid() const;
    bool showsError() const;
    CompareRequest request() const;

    bool operator==(const CompareDraft&) const = default;

private:
    const DashboardCompare::Dialog::Option* firstOption(CompareKind kind) const;
};

} // namespace DodiZavudiKit
