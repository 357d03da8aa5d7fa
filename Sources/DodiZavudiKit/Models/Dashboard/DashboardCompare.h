#pragma once

#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"

namespace DodiZavudiKit {

// Thrown for a comparison entry whose kind text names no kind; such entries are dropped.
class UnknownCompareKind : public DecodingError {
public:
    UnknownCompareKind() : DecodingError(QStringLiteral("unknown compare kind")) {}
};

// The comparison part of the dashboard answer: what is in force and what the dialog offers.
struct DashboardCompare {
    struct Active {
        CompareKind kind = CompareKind::previous;
        QString fromDay;
        QString toDay;
        QString chip;

        template <JSONSource V> static Active decode(const V& value);
        bool operator==(const Active&) const = default;
    };

    struct Dialog {
        struct Option {
            CompareKind kind = CompareKind::previous;
            QString label;
            std::optional<QString> fromDay;
            std::optional<QString> toDay;
            std::optional<QString> hint;
            bool disabled = false;

            template <JSONSource V> static Option decode(const V& value);
            bool operator==(const Option&) const = default;
        };

        QString live;
        QString liveFrom;
        QString liveTo;
        QString locale;
        QList<Option> options;

        template <JSONSource V> static Dialog decode(const V& value);
        bool operator==(const Dialog&) const = default;
    };

    std::optional<Active> active;
    Dialog dialog;

    template <JSONSource V> static DashboardCompare decode(const V& value);
    bool operator==(const DashboardCompare&) const = default;
};

} // namespace DodiZavudiKit
