#pragma once

#include "BramwickUI/Family/FamilySidebarList.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

namespace FamilySettingsMetrics {
inline constexpr QSize window{720, 560};
inline constexpr QSize minimum{640, 420};
inline constexpr int sidebarWidth = 200;
} // namespace FamilySettingsMetrics

// A settings window: titled, closable, minimisable, resizable; closing only hides it. Its frame is
// kept in the standard defaults under the caller's name followed by ".v2".
namespace FamilySettingsWindow {

QString autosaveName(const QString& name);
// Per side, the size's value when it is finite and larger, else the minimum's.
QSizeF fitted(const QSizeF& size, const QSizeF& minimum);
// Not yet shown; the caller shows it (through FamilyWindowFront) and keeps it.
QWidget* make(QWidget* root, const QString& title, const QString& autosaveName, QSize minimum);

} // namespace FamilySettingsWindow

template <class Page> struct FamilySettingsGroup {
    QString id;
    std::optional<QString> title;
    QList<Page> pages;

    // One untitled group "pages".
    static QList<FamilySettingsGroup> flat(const QList<Page>& pages) { return {{QStringLiteral("pages"), {}, pages}}; }
};

// The settings sidebar: the groups as sections (untitled groups without a header), one row per page
// with its symbol and title. Picking a row selects its page; nothing deselects.
template <class Page>
FamilySidebarList*
familySettingsSidebarList(const QList<FamilySettingsGroup<Page>>& groups, std::function<QString(const Page&)> key,
                          std::function<QString(const Page&)> title, std::function<QString(const Page&)> symbol,
                          std::function<QWidget*(const Page&)> trailing = {});

// The sidebar at 200 points, a divider and the detail filling the rest.
class FamilySettingsSplit : public QWidget {
    Q_OBJECT

public:
    FamilySettingsSplit(QSize minimum, QWidget* sidebar, QWidget* detail, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    QSize m_minimum;
};

QWidget* familySettingsRow(const QString& title, const QString& symbol, QWidget* trailing);

template <class Page>
FamilySidebarList*
familySettingsSidebarList(const QList<FamilySettingsGroup<Page>>& groups, std::function<QString(const Page&)> key,
                          std::function<QString(const Page&)> title, std::function<QString(const Page&)> symbol,
                          std::function<QWidget*(const Page&)> trailing)
{
    auto* list = new FamilySidebarList;
    for (const auto& group : groups) {
        list->addSection(group.title);
        for (const Page& page : group.pages)
            list->addRow(key(page), familySettingsRow(title(page), symbol(page), trailing ? trailing(page) : nullptr));
    }
    return list;
}

} // namespace BramwickUI
