#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

namespace DodiZavudiKit {

// The layout editor's form: one row per placeable section, in layout order. The store rewrites the
// rows, their hidden flags, toggle labels and hidden tags while a change travels to the core.
struct DashboardEditView {
    // A row whose id names no dashboard section throws UnknownKind.
    struct Section {
        DashboardSectionID id = DashboardSectionID::training;
        QString name;
        bool hidden = false;
        bool halfWidth = false;
        QString moveLabel;
        QString toggleLabel;
        std::optional<QString> hiddenTag;
        std::optional<DashboardSectionView> content;
        QString empty;

        template <JSONSource V> static Section decode(const V& value);
        bool operator==(const Section&) const = default;
    };

    QString hint;
    QString reset;
    QString done;
    QList<Section> sections;

    template <JSONSource V> static DashboardEditView decode(const V& value);
    bool operator==(const DashboardEditView&) const = default;
};

} // namespace DodiZavudiKit
