/*
 * Shows whether the hosts entry for Withings is in place and offers the line and command for it.
 * The three possible states are built as separate rows at the start, and showState reveals the one
 * that matches the store, first on construction and then at each withingsHostsChanged. The block
 * starts no check itself; it only reflects the store's state. The copyable part depends on the
 * guide and is made by guideRows, which the GuideSlot is given as a callback.
 */
#include "DodiZavudiApp/SourceSettings/WithingsHostsBlock.h"

#include "DodiZavudiApp/Settings/Components/CodeRow.h"
#include "DodiZavudiApp/Settings/Components/CopyButton.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/GuideSlot.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickUI/Controls/SymbolView.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using DodiZavudiKit::SettingsStore;
using DodiZavudiKit::WithingsHostsState;
namespace Colours = DodiZavudiUI::FamilyColors;

namespace {

// A symbol and its text, both in the colour of what they report.
QWidget* label(const QString& symbol, const QString& text, const BramwickUICore::DynamicColor& colour)
{
    // The text gets its colour from a function that takes the widget, so the colour is captured by
    // value and remains valid after this helper has returned.
    auto* line = new SettingsLabel(text, 13, QFont::Normal,
                                   [colour](const QWidget* widget) { return BramwickUI::resolved(colour, widget); });
    line->setWordWrap(false);
    return row({new BramwickUI::SymbolView(symbol, 13, QFont::Normal, colour), line, nullptr});
}

// With wrapping off, the text stays on one line beside the spinner.
QWidget* oneLine(const QString& text)
{
    SettingsLabel* line = plainText(text);
    line->setWordWrap(false);
    return line;
}

} // namespace

WithingsHostsBlock::WithingsHostsBlock(SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store),
      m_checking(row({new DodiZavudiUI::BusySpinner,
                      oneLine(store.text(QStringLiteral("health.withings.hostsChecking"))), nullptr})),
                 m_ok(label(QStringLiteral("checkmark.circle.fill"),
                                           store.text(QStringLiteral("health.withings.hostsOk")), Colours::accent())),
                      m_missing(label(QStringLiteral("exclamationmark.triangle.fill"),
                                                     store.text(QStringLiteral("health.withings.hostsMissing")),
                                                                Colours::warning()))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new SettingsLabel(store.text(QStringLiteral("health.withings.hostsTitle")), 12, QFont::DemiBold,
                                                  SettingsLabel::primary()));
    // All three rows go into the layout, and their order doesn't matter to the user because
    // showState leaves one visible at a time.
    for (QWidget* state : {m_checking, m_ok, m_missing})
        stack->addWidget(state);
    // The callback captures this block, and guideRows may be called again later, so it builds new
    // widgets on every call and keeps no pointer to them.
    stack->addWidget(new GuideSlot(store, [this] { return guideRows(); }));
    stack->addWidget(new NoteText(store.text(QStringLiteral("health.withings.hostsHint"))));
    followsWidth(this);

    // The block listens to this one signal instead of using follow, as its state rows depend on
    // nothing else. The signal reports later changes only, so showState is called once by hand for
    // the current state.
    connect(&store, &SettingsStore::withingsHostsChanged, this, &WithingsHostsBlock::showState);
    showState();
}

QString WithingsHostsBlock::stateText() const
{
    // Reads the store and not the visible widgets, using the same text keys as the rows built in
    // the constructor. A key changed in one place must be changed in the other.
    switch (m_store.withingsHosts()) {
    case WithingsHostsState::ok:
        return m_store.text(QStringLiteral("health.withings.hostsOk"));
    case WithingsHostsState::missing:
        return m_store.text(QStringLiteral("health.withings.hostsMissing"));
    case WithingsHostsState::checking:
        break;
    }
    return m_store.text(QStringLiteral("health.withings.hostsChecking"));
}

void WithingsHostsBlock::showState()
{
    // For example, with the state ok the three tests give false, true, false, so just the check
    // mark row is visible. A new state would need a row of its own, or the block would show none.
    const WithingsHostsState state = m_store.withingsHosts();
    m_checking->setVisible(state == WithingsHostsState::checking);
    m_ok->setVisible(state == WithingsHostsState::ok);
    m_missing->setVisible(state == WithingsHostsState::missing);
}

QWidget* WithingsHostsBlock::guideRows()
{
    const std::optional<DodiZavudiKit::SettingsGuide>& guide = m_store.guide();
    // The guide is optional and is dereferenced below, so this test has to come first.
    if (!guide)
        return nullptr;
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new CodeRow(m_store.text(QStringLiteral("health.withings.hostsLine")), guide->withingsHostsLine));
    // The leading null item pushes both copy buttons to the right. The first copies exactly the
    // line shown above; the second copies the guide's command, a separate value.
    stack->addWidget(row(
        {nullptr,
         new CopyButton(m_store, m_store.text(QStringLiteral("health.withings.copyLine")), guide->withingsHostsLine,
                                              QStringLiteral("withings.hostsLine")),
                                 new CopyButton(m_store, m_store.text(QStringLiteral("health.withings.copyCommand")),
                                                                      guide->withingsHostsCommand,
                                                                      QStringLiteral("withings.hostsCommand"))}));
    followsWidth(rows);
    return rows;
}

} // namespace DodiZavudiApp
