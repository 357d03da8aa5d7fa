#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <QMarginsF>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace BramwickUI {
class ArrowKeyGroup;
}

namespace DodiZavudiUI {

class DashboardButton;
class FlowLayout;

// Opens the settings window on a page; none opens the window's default page.
using ShowSettings = std::function<void(std::optional<SettingsSection>)>;

struct CompareChipStyle {
    // The clear glyph's size, and the padding around it: leading, top, trailing, bottom.
    static constexpr qreal clearSize = 12;
    static constexpr QMarginsF clearPadding{3, 5, 9, 4};
    // The glyph's opacity until the pointer is over it.
    static constexpr double clearRestOpacity = 0.7;
};

// The active comparison as a chip that edits it, with a clear button beside it.
class CompareChip : public QWidget {
    Q_OBJECT

public:
    CompareChip(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardCompare::Active& active,
                std::function<void()> openCompare, QWidget* parent = nullptr);

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DodiZavudiKit::DashboardStore& m_store;
    DashboardButton* m_chip;
    DashboardButton* m_clear;
};

struct DashboardHeaderControlsStyle {
    // Between the controls, and between wrapped lines.
    static constexpr qreal spacing = 4.8;
    // The sync button's extra room before its label.
    static constexpr qreal syncLeading = 3;
    // The sync button while no sync can start.
    static constexpr double syncUnavailableOpacity = 0.45;
};

// The header's row of controls: periods, comparison, layout editing, sync and settings. It rebuilds
// only when the answer changes what it offers; otherwise its controls follow the store in place.
class DashboardHeaderControls : public QWidget {
    Q_OBJECT

public:
    DashboardHeaderControls(DodiZavudiKit::DashboardStore& store, ShowSettings showSettings,
                            std::function<void()> openCompare, QWidget* parent = nullptr);

    void setView(const DodiZavudiKit::DashboardView& view);

private:
    DashboardButton* button(const QString& name) const;
    void rebuild();
    void refresh();
    void clear();
    DashboardButton* add(const QString& name, DashboardButton* button);
    void askReset();

    DodiZavudiKit::DashboardStore& m_store;
    ShowSettings m_showSettings;
    std::function<void()> m_openCompare;
    std::optional<DodiZavudiKit::DashboardView> m_view;
    QString m_shape;
    FlowLayout* m_layout = nullptr;
    QWidget* m_hostControls = nullptr;
    QList<DashboardButton*> m_periods;
    // The periods are one Tab stop, walked with the arrow keys.
    BramwickUI::ArrowKeyGroup* m_periodKeys;
    QHash<QString, DashboardButton*> m_named;
    CompareChip* m_chip = nullptr;
    QPointer<QMessageBox> m_confirmReset;
};

} // namespace DodiZavudiUI
