#pragma once

#include "BramwickTokens/FamilyApp.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

class AppHeader;
class FamilyOrbitSource;
class FamilySidebarList;

// The sidebar column of a family main window: the app header (whose signet opens the orbit), the
// sidebar list and an optional footer, on the sidebar colour or, under the living light, on glass.
class FamilySidebarColumn : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerInset = 16;

    FamilySidebarColumn(BramwickTokens::FamilyApp app, const QString& name, FamilyOrbitSource* orbit,
                        QWidget* footer = nullptr, QWidget* parent = nullptr);

    FamilySidebarList* list() const { return m_list; }
    void setOrbit(FamilyOrbitSource* orbit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppHeader* m_header;
    FamilySidebarList* m_list;
};

} // namespace BramwickUI
