#pragma once

#include "DodiZavudiKit/Backends/WidgetLayoutSaving.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiKit/Widgets/WidgetCatalogFilter.h"

#include "Platform/Clock.h"

#include <QObject>

#include <chrono>

namespace DodiZavudiKit {

// The state behind the widget board: the widgets of the latest dashboard answer, the user's layout
// and edit mode. Edits are saved to the core after a quiet time; the core's echoes of this board's
// own saves are ignored, and no incoming layout replaces an edit that is not saved yet.
class WidgetBoardStore : public QObject {
    Q_OBJECT

public:
    static constexpr Platform::Clock::Duration defaultDebounce = std::chrono::milliseconds(500);

    WidgetBoardStore(WidgetLayoutSaving& saver, QString origin, Platform::Clock::Duration debounce = defaultDebounce,
                     Platform::Clock& clock = Platform::Clock::system(), QObject* parent = nullptr);
    ~WidgetBoardStore() override;

    // A fresh random tag in the 36-character UUID form, new on every launch.
    static QString newOrigin();

    const QList<WidgetView>& widgets() const { return m_widgets; }
    const std::optional<WidgetLayout>& layout() const { return m_layout; }
    bool editing() const { return m_editing; }
    const QString& origin() const { return m_origin; }
    // A debounced save is waiting to run.
    bool hasPendingSave() const { return !m_saveTimer.isCancelled(); }

    void setEditing(bool editing);

    void apply(QList<WidgetView> widgets, std::optional<WidgetLayout> layout);
    void received(const WidgetLayout& layout, const QString& origin);

    WidgetPageLayout pageLayout(DashboardPageID page) const;
    QList<WidgetView> visibleWidgets(DashboardPageID page) const;
    QList<WidgetCatalogGroup> catalog() const;
    bool isOnOverview(const QString& id) const;

    void setPageLayout(DashboardPageID page, WidgetPageLayout pageLayout);
    void setOnOverview(const QString& id, bool on);
    void hide(const QString& id, DashboardPageID page);
    QCoro::Task<> resetPage(DashboardPageID page);
    QCoro::Task<> finishEditing();

Q_SIGNALS:
    void widgetsChanged();
    void layoutChanged();
    void editingChanged();

private:
    // While true, layouts from outside are not taken: the board is being edited, a save waits, or an
    // edit has not reached the core yet (in flight or failed), so no older answer undoes it.
    bool holdsLocalEdit() const { return m_editing || hasPendingSave() || m_savesInFlight > 0 || m_saveFailed; }
    void setLayout(std::optional<WidgetLayout> layout);
    void scheduleSave();
    QCoro::Task<> save();
    QCoro::Task<> send(WidgetLayout layout);

    WidgetLayoutSaving& m_saver;
    QString m_origin;
    Platform::Clock::Duration m_debounce;
    Platform::Clock& m_clock;
    QList<WidgetView> m_widgets;
    std::optional<WidgetLayout> m_layout;
    bool m_editing = false;
    Platform::TimerHandle m_saveTimer;
    qint64 m_changeCount = 0;
    int m_savesInFlight = 0;
    bool m_saveFailed = false;
};

} // namespace DodiZavudiKit
