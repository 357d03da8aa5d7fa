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

        static Active decode(const JSONValue& value);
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

            static Option decode(const JSONValue& value);
            bool operator==(const Option&) const = default;
        };

        QString live;
        QString liveFrom;
        QString liveTo;
        QString locale;
        QList<Option> options;

        static Dialog decode(const JSONValue& value);
        bool operator==(const Dialog&) const = default;
    };

    std::optional<Active> active;
    Dialog dialog;

    static DashboardCompare decode(const JSONValue& value);
    bool operator==(const DashboardCompare&) const = default;
};

} // namespace DodiZavudiKit
