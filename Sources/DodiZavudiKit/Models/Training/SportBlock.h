#pragma once

#include "DodiZavudiKit/Models/Training/SportChartModels.h"
#include "DodiZavudiKit/Models/Training/WorkoutPart.h"

#include <variant>

namespace DodiZavudiKit {

struct SportBlock;

// A block that offers variants; the blocks of the picked option's variant stand in its place.
struct SportChoice {
    struct Option {
        QString id;
        QString label;

        static Option decode(const JSONValue& value);
        bool operator==(const Option&) const = default;
    };

    QString id;
    QString label;
    QString initial;
    QList<Option> options;
    QHash<QString, QList<SportBlock>> variants;

    // The variant under that option, else the initial one, else none.
    QList<SportBlock> blocks(const std::optional<QString>& option) const;

    static SportChoice decode(const JSONValue& value);
    bool operator==(const SportChoice& other) const;
};

// One block of a sport or workout page, chosen by its "kind". An unknown kind throws UnknownKind
// before anything else is read; sections and choices read their nested blocks leniently.
struct SportBlock {
    struct Kpi {
        QString label;
        QString value;

        static Kpi decode(const JSONValue& value);
        bool operator==(const Kpi&) const = default;
    };

    struct Kpis {
        QList<Kpi> items;
        std::optional<QList<Kpi>> more;
        bool operator==(const Kpis&) const = default;
    };

    struct Section {
        QString title;
        std::optional<QString> note;
        QList<SportBlock> body;
        std::optional<WorkoutPart> part;
        bool operator==(const Section&) const;
    };

    struct Line {
        QString text;
        bool operator==(const Line&) const = default;
    };

    struct Muted {
        QString text;
        bool operator==(const Muted&) const = default;
    };

    struct Note {
        QString text;
        bool operator==(const Note&) const = default;
    };

    struct Table {
        std::optional<QList<QString>> head;
        QList<QList<QString>> rows;
        std::optional<qint64> highlight; // an index into rows, as sent: check before use
        std::optional<QString> highlightLabel;
        bool operator==(const Table&) const = default;
    };

    using Payload = std::variant<Kpis, Section, SportChartView, Line, Muted, Note, Table, SportScatterView, SportChoice,
                                 GradeProfileView>;

    Payload payload;

    template <typename T> const T* as() const { return std::get_if<T>(&payload); }

    static SportBlock decode(const JSONValue& value);
    bool operator==(const SportBlock& other) const;
};

// A JSON object whose every value is a block list read leniently.
QHash<QString, QList<SportBlock>> decodeBlockLists(const ObjectReader& r, const QString& key);

} // namespace DodiZavudiKit
