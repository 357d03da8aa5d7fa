#pragma once

#include "BramwickUI/ClickableControl.h"
#include "DodiZavudiUI/Components/InfoPopupController.h"

namespace DodiZavudiUI {

class InfoCircle;

// The (i) button: pressing it opens its help in the dashboard's popup, pressing again closes it.
// It takes part in the popup's hit test while it is shown. Its press is its own, so the card around
// it neither looks pressed nor starts a drag.
class InfoButton : public BramwickUI::ClickableControl {
    Q_OBJECT

public:
    static constexpr int side = 16;

    InfoButton(DodiZavudiKit::DashboardKPI::Help help, const QString& label,
               InfoPopupGeometry::Alignment alignment = InfoPopupGeometry::Alignment::leading,
               QWidget* parent = nullptr);
    ~InfoButton() override;

    const QUuid& id() const { return m_id; }
    const DodiZavudiKit::DashboardKPI::Help& help() const { return m_help; }
    InfoPopupGeometry::Alignment alignment() const { return m_alignment; }
    bool clipped() const;
    bool isOpen() const;
    void toggle();

    QSize sizeHint() const override { return {side, side}; }

    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    InfoPopupController* controller() const;
    void leave();

    DodiZavudiKit::DashboardKPI::Help m_help;
    InfoPopupGeometry::Alignment m_alignment;
    QUuid m_id = QUuid::createUuid();
    InfoCircle* m_circle;
    QPointer<InfoPopupController> m_registered;
};

// Marks the visible part of a scrolling page: (i) buttons whose environment says infoButtonsClipped
// count only inside it. The page lays it over its viewport and sets that value on the scrolled content.
class InfoButtonsClipArea : public QWidget {
    Q_OBJECT

public:
    explicit InfoButtonsClipArea(QWidget* parent = nullptr);
    ~InfoButtonsClipArea() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<InfoPopupController> m_registered;
};

} // namespace DodiZavudiUI
