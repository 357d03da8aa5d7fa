#pragma once

#include "DodiZavudiKit/Models/Training/SportBlock.h"

namespace DodiZavudiKit {

// The sport part of a focus answer: sport tabs, the blocks of all sports and those of each sport.
struct SportFocusView {
    struct Tab {
        QString id; // "all" or a sport id
        QString label;

        static Tab decode(const JSONValue& value);
        bool operator==(const Tab&) const = default;
    };

    QString tabsLabel;
    QList<Tab> tabs;
    QList<SportBlock> all;
    QHash<QString, QList<SportBlock>> sports;

    // The sport's own blocks, else those of all sports.
    QList<SportBlock> blocks(const QString& sport) const { return sports.value(sport, all); }

    static SportFocusView decode(const JSONValue& value);
    bool operator==(const SportFocusView&) const = default;
};

} // namespace DodiZavudiKit
