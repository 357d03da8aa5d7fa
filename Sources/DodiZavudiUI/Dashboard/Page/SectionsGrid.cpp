/*
 * Lays out the dashboard's sections in a vertical column of single cards and side-by-side rows,
 * together with the page notice, the hint and the day brief. setSections() stores its input, and
 * rebuild() works from that and the store's current state, both then and on four store signals.
 * Each rebuild empties the layout and fills it again, but the widgets come from maps keyed by
 * section id, row key or extra name, so a card lives on when it moves.
 */
#include "DodiZavudiUI/Dashboard/Page/SectionsGrid.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefCard.h"
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardSectionView;
using DodiZavudiKit::DashboardStore;

namespace {

// Sections "a" and "b" give "a+b", so the same cards in another order or grouping count as a
// different row.
QString rowKey(const DashboardStore::SectionRow& row)
{
    QStringList ids;
    for (const DashboardSectionView& section : row)
        ids << section.id();
    return ids.join(QLatin1Char('+'));
}

// The generic lambda compiles only if each kind of notice has a text member.
QString noticeText(const DodiZavudiKit::DashboardNotice& notice)
{
    return std::visit([](const auto& hint) { return hint.text; }, notice);
}

} // namespace

SectionsGrid::SectionsGrid(DashboardStore& store, ShowSettings showSettings, QWidget* parent)
    : QWidget(parent), m_store(store), m_showSettings(std::move(showSettings))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(SectionsGridStyle::spacing));
    // A rebuild from a signal reuses the sections last given to setSections(); new ones arrive
    // only through that call.
    for (auto signal : {&DashboardStore::selectedSectionChanged, &DashboardStore::selectedDayChanged,
                        &DashboardStore::briefPresentationChanged, &DashboardStore::viewChanged})
        connect(&store, signal, this, [this] { rebuild(); });
}

void SectionsGrid::setSections(QList<DashboardSectionView> sections, bool singleColumn, std::optional<QString> pageHint)
{
    m_sections = std::move(sections);
    m_singleColumn = singleColumn;
    m_pageHint = std::move(pageHint);
    rebuild();
}

// Returns the widget kept under this name while its text is unchanged, else replaces it. The
// QPointer turns null if the widget is destroyed elsewhere, which leads to a fresh build too.
QWidget* SectionsGrid::keptExtra(const QString& name, const QString& text, const std::function<QWidget*()>& build)
{
    QPointer<QWidget>& kept = m_extras[name];
    if (kept && kept->property("shownText").toString() == text)
        return kept;
    delete kept;
    kept = build();
    kept->setParent(this);
    kept->setProperty("shownText", text);
    return kept;
}

QWidget* SectionsGrid::placeholder(const QString& name, const QString& text)
{
    return keptExtra(name, text, [&] {
        using Style = SectionsGridStyle;
        auto* note = new DashboardText(text, Style::hintSize, QFont::Normal, &DashboardPalette::muted);
        const int padding = BramwickUI::wholePoints(Style::hintPadding);
        note->setContentsMargins(0, padding, 0, padding);
        return dashboardCard(note, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
    });
}

// Makes or updates the row's cards first, then returns the widget to place. The row must not be
// empty, as first() is read from it.
QWidget* SectionsGrid::rowWidget(const DashboardStore::SectionRow& row)
{
    for (const DashboardSectionView& section : row) {
        SectionCard*& card = m_cards[section.id()];
        if (!card) {
            card = new SectionCard(m_store, section, m_showSettings, this);
            attachScrollAnchor(card, section.id(), SectionCardStyle::scrollGap);
        } else {
            card->setSection(section);
        }
    }
    // A lone card goes into the grid's layout directly; if it sat in a shared row until now,
    // adding it there reparents it.
    if (row.size() == 1 || m_singleColumn)
        return m_cards.value(row.first().id());
    const QString key = rowKey(row);
    QWidget*& pair = m_rows[key];
    // An existing row widget already holds its cards, whose sections were updated above. Filling a
    // new one takes each card from its former parent.
    if (!pair) {
        pair = new QWidget(this);
        auto* layout = new QHBoxLayout(pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(BramwickUI::wholePoints(SectionsGridStyle::spacing));
        for (const DashboardSectionView& section : row)
            layout->addWidget(m_cards.value(section.id()), 1, Qt::AlignTop);
    }
    return pair;
}

void SectionsGrid::rebuild()
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Deleting a layout item leaves its widget alive, so the cards can be placed again below.
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;

    const QList<DashboardStore::SectionRow> rows = DashboardStore::rows(m_sections);
    const QList<DashboardStore::SectionRow> laid = DashboardStore::gridRows(rows, m_singleColumn);
    const std::optional<qsizetype> slot = DashboardStore::briefSlot(rows, m_store.selectedSection(), m_singleColumn);
    const bool brief = m_store.showsInlineBrief();

    QList<QWidget*> shown;
    m_order.clear();
    const auto place = [&](const QString& name, QWidget* widget) {
        m_order << name;
        shown << widget;
        layout->addWidget(widget);
    };
    const auto placeBrief = [&] {
        // One card for the run of the grid: it follows the store's brief itself.
        QWidget* card = keptExtra(QStringLiteral("brief"), QString(), [&] { return new DayBriefCard(m_store); });
        attachScrollAnchor(card, DashboardStore::dayBriefScrollID, DayBriefCardStyle::scrollGap);
        place(QStringLiteral("brief"), card);
    };
    // The order of these steps is the order on the page: notice, hint, a brief without a slot,
    // then the rows.
    if (const auto notice = m_store.pageNotice())
        place(QStringLiteral("notice"), keptExtra(QStringLiteral("notice"), noticeText(*notice), [&] {
            return new NoticeCard(m_store, *notice, m_showSettings, this);
        }));
    if (m_pageHint)
        place(QStringLiteral("hint"), placeholder(QStringLiteral("hint"), *m_pageHint));
    if (brief && !slot)
        placeBrief();
    for (qsizetype i = 0; i < laid.size(); ++i) {
        place(rowKey(laid[i]), rowWidget(laid[i]));
        // With slot 1 the brief follows the second row. An empty slot equals no index, so a brief
        // placed above is not repeated here.
        if (brief && slot == i)
            placeBrief();
    }

    // Cards, rows and extras no longer on the page go; kept ones stay where they are.
    QSet<QString> ids;
    for (const DashboardSectionView& section : m_sections)
        ids.insert(section.id());
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (!shown.contains(it.value())) {
            // Cards still on the page leave the row before it goes.
            for (SectionCard* card : it.value()->findChildren<SectionCard*>(Qt::FindDirectChildrenOnly))
                if (ids.contains(card->section().id()))
                    card->setParent(this);
            delete it.value();
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!ids.contains(it.key())) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    // Extras are hidden rather than deleted, so keptExtra() can hand them out again while their
    // text still matches.
    for (auto it = m_extras.begin(); it != m_extras.end(); ++it)
        if (it.value() && !shown.contains(it.value()))
            it.value()->hide();
    // Reused extras may have been hidden by an earlier rebuild, and Qt hides a widget on
    // setParent(), so each one is shown explicitly.
    for (QWidget* widget : std::as_const(shown))
        widget->show();
}

} // namespace DodiZavudiUI
