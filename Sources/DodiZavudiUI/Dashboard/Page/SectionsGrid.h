#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"

#include <QHash>
#include <QPointer>

namespace DodiZavudiUI {

struct SectionsGridStyle {
    // Between rows and between the cards of a row.
    static constexpr qreal spacing = 12;
    // A page's hint where it has no section of its own.
    static constexpr qreal hintSize = 13.76;
    static constexpr qreal hintPadding = 6;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The page's sections as rows of one or two cards, with the page notice, a page hint and the inline
// day brief. Cards and rows are kept by section id across answers, so a card that stays on the page
// keeps its hover, focus and scroll state.
class SectionsGrid : public QWidget {
    Q_OBJECT

public:
    SectionsGrid(DodiZavudiKit::DashboardStore& store, ShowSettings showSettings, QWidget* parent = nullptr);

    void setSections(QList<DodiZavudiKit::DashboardSectionView> sections, bool singleColumn,
                     std::optional<QString> pageHint);
    SectionCard* card(const QString& id) const { return m_cards.value(id); }
    // What the grid stacks, top to bottom: "notice", "hint", "brief", and each row as its section ids
    // joined with "+".
    QStringList children() const { return m_order; }

private:
    void rebuild();
    QWidget* rowWidget(const DodiZavudiKit::DashboardStore::SectionRow& row);
    QWidget* placeholder(const QString& name, const QString& text);
    // The extra under `name`, built anew only when the text it shows changes.
    QWidget* keptExtra(const QString& name, const QString& text, const std::function<QWidget*()>& build);

    DodiZavudiKit::DashboardStore& m_store;
    ShowSettings m_showSettings;
    QList<DodiZavudiKit::DashboardSectionView> m_sections;
    bool m_singleColumn = false;
    std::optional<QString> m_pageHint;
    QHash<QString, SectionCard*> m_cards;
    QHash<QString, QWidget*> m_rows;
    QHash<QString, QPointer<QWidget>> m_extras;
    QStringList m_order;
};

} // namespace DodiZavudiUI
