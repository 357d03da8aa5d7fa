/*
 * Builds the rows, buttons, labels and disclosures that the source pages share, and ties those
 * pages to the settings store. Data flows one way through follow, from the store's change signals
 * to the page's refresh, while startsOnClick carries a click back as a store task. The helpers
 * hold no state of their own; what they create is handed to the caller, who places it in a layout.
 */
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include "BramwickUI/Controls/Disclosure.h"
#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>

namespace DodiZavudiApp::SourcePageParts {

using DodiZavudiKit::SettingsStore;

void follow(SettingsStore& store, QWidget* page, std::function<void()> refresh)
{
    // The braced list deduces a single element type, so a signal can join this loop only if its
    // signature matches the others. With the page as context object, the connections end when the
    // page is destroyed and refresh can't run on a dead page.
    for (auto changed :
         {&SettingsStore::snapshotChanged, &SettingsStore::busyChanged, &SettingsStore::guideChanged,
          &SettingsStore::connectingChanged, &SettingsStore::importProgressChanged,
          &SettingsStore::dataFixRunningChanged, &SettingsStore::reportChanged, &SettingsStore::withingsHostsChanged})
        QObject::connect(&store, changed, page, refresh);
    // The first run happens inside this call, so a page must have built every widget its refresh
    // touches before calling follow.
    refresh();
}

QWidget* row(const QList<QWidget*>& items)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The position of a null item decides the alignment: {a, nullptr} keeps a at the left,
    // {nullptr, a} pushes it to the right, and {a, nullptr, b} sends the two to opposite ends.
    for (QWidget* item : items) {
        if (item)
            layout->addWidget(item, 0, Qt::AlignVCenter);
        else
            layout->addStretch(1);
    }
    followsWidth(holder);
    return holder;
}

QWidget* flowRow(const QList<QWidget*>& items)
{
    auto* holder = new QWidget;
    auto* layout = new DodiZavudiUI::FlowLayout(8, 8, false, holder);
    // Unlike in row, a null item has no meaning as a space here.
    for (QWidget* item : items)
        layout->addWidget(item);
    followsWidth(holder);
    return holder;
}

void startsOnClick(BramwickUI::ClickableControl* control, std::function<QCoro::Task<>()> operation)
{
    // The connection owns the operation and calls it afresh for each click, so whatever it
    // captures by reference must live as long as the control.
    QObject::connect(control, &BramwickUI::ClickableControl::clicked, control,
                     [operation = std::move(operation)] { BramwickUI::startTask(operation()); });
}

BramwickUI::CapsuleButtonStyle* button(const QString& title, BramwickUI::CapsuleKind kind, const char* name)
{
    auto* button = new BramwickUI::CapsuleButtonStyle(title, kind);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

BramwickUI::Disclosure* disclosure(const QString& title, QWidget* content, bool open, const char* name)
{
    // The kit's header draws its own title faintly; a form's disclosure reads as a row's title.
    auto* label = new SettingsLabel(title, 13, QFont::Normal, SettingsLabel::primary());
    label->setWordWrap(false);
    auto* group = new BramwickUI::Disclosure(label, BramwickUI::BramwickDisclosureStyle::bramwick(), content);
    group->setObjectName(QString::fromLatin1(name));
    group->header()->setOpen(open);
    return group;
}

SettingsLabel* plainText(const QString& text, bool selectable)
{
    auto* label = new SettingsLabel(text, 13, QFont::Normal, SettingsLabel::primary());
    label->setSelectable(selectable);
    return label;
}

QStringList numberedTexts(const SettingsStore& store, const QString& prefix, int count)
{
    QStringList texts;
    // Keys count from 1, so a prefix ending in "step" with count 4 reads step1 to step4, and a
    // count of 0 gives an empty list.
    for (int step = 1; step <= count; ++step)
        texts.append(store.text(prefix + QString::number(step)));
    return texts;
}

// Call this after the row has been added to its section. Before that there is no "settingsRow"
// parent, and only the widget itself would be hidden or shown.
void setRowShown(QWidget* row, bool shown)
{
    // A form section wraps each row in a holder that pads it.
    QWidget* holder = row->parentWidget() && row->parentWidget()->objectName() == QLatin1String("settingsRow")
                          ? row->parentWidget()
                          : row;
    holder->setVisible(shown);
}

} // namespace DodiZavudiApp::SourcePageParts
