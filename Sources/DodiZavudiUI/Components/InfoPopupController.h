#pragma once

#include "BramwickUI/Environment.h"
#include "DodiZavudiKit/Layout/InfoPopupGeometry.h"
#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

class QWidget;

namespace DodiZavudiUI {

using DodiZavudiKit::InfoPopupGeometry;

class InfoButton;

// The one open info popup of a dashboard, and the buttons and clip area that take part, in the order
// they registered: of two buttons with one id, or two clip areas, the first registered counts.
class InfoPopupController : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QUuid id;
        DodiZavudiKit::DashboardKPI::Help help;
        InfoPopupGeometry::Alignment alignment = InfoPopupGeometry::Alignment::leading;
        bool operator==(const Entry&) const = default;
    };

    using QObject::QObject;

    const std::optional<Entry>& open() const { return m_open; }
    bool isOpen(const QUuid& id) const { return m_open && m_open->id == id; }
    void toggle(const QUuid& id, const DodiZavudiKit::DashboardKPI::Help& help, InfoPopupGeometry::Alignment alignment);
    void close();

    void registerButton(InfoButton* button);
    void unregisterButton(InfoButton* button);
    void registerClipArea(QWidget* area);
    void unregisterClipArea(QWidget* area);

    InfoButton* button(const QUuid& id) const;
    // The buttons' frames in the space of `space`, clipped buttons cut to the clip area; hidden,
    // disabled and fully clipped buttons are left out.
    QList<QPair<QUuid, QRectF>> visibleFrames(const QWidget* space) const;
    // A click beside the popup: it closes, and a click on another button's visible frame opens that one.
    void tapBeside(QPointF point, const QWidget* space);

Q_SIGNALS:
    void openChanged();

private:
    void setOpen(std::optional<Entry> entry);

    std::optional<Entry> m_open;
    QList<QPointer<InfoButton>> m_buttons;
    QList<QPointer<QWidget>> m_clipAreas;
};

namespace ComponentKeys {
// The controller of the dashboard root's popup layer; none outside one.
extern const BramwickUI::EnvironmentKey<QPointer<InfoPopupController>> infoPopup;
// Buttons inside an info-button clip area are cut to it.
extern const BramwickUI::EnvironmentKey<bool> infoButtonsClipped;
} // namespace ComponentKeys

} // namespace DodiZavudiUI
