/*
 * Keeps which help popup is open and works out which info button a click lands on. Changes of the
 * open entry go through setOpen(), which stores the entry before it emits openChanged, so
 * listeners read the new state. Buttons and clip areas are held as guarded pointers;
 * visibleFrames() turns them into rectangles in one coordinate space, and tapBeside() hit-tests
 * against these.
 */
#include "DodiZavudiUI/Components/InfoPopupController.h"

#include "DodiZavudiUI/Components/InfoButton.h"

#include <QWidget>

namespace DodiZavudiUI {

namespace ComponentKeys {
const BramwickUI::EnvironmentKey<QPointer<InfoPopupController>> infoPopup{
    "infoPopup", [] { return QPointer<InfoPopupController>(); }};
const BramwickUI::EnvironmentKey<bool> infoButtonsClipped{"infoButtonsClipped", [] { return false; }};
} // namespace ComponentKeys

namespace {

// Both positions are taken relative to the window of space, so neither widget has to contain the
// other, but both must be in that window. A widget at (120, 80) and a space at (20, 30) give a
// frame at (100, 50).
QRectF frameIn(const QWidget* widget, const QWidget* space)
{
    return QRectF(widget->mapTo(space->window(), QPoint(0, 0)) - space->mapTo(space->window(), QPoint(0, 0)),
                  QSizeF(widget->size()));
}

} // namespace

void InfoPopupController::toggle(const QUuid& id, const DodiZavudiKit::DashboardKPI::Help& help,
                                 InfoPopupGeometry::Alignment alignment)
{
    if (isOpen(id))
        setOpen(std::nullopt);
    else
        setOpen(Entry{id, help, alignment});
}

void InfoPopupController::close()
{
    // With nothing open no signal is sent, so callers may close without asking first.
    if (m_open)
        setOpen(std::nullopt);
}

void InfoPopupController::setOpen(std::optional<Entry> entry)
{
    m_open = std::move(entry);
    Q_EMIT openChanged();
}

void InfoPopupController::registerButton(InfoButton* button)
{
    if (!m_buttons.contains(button))
        m_buttons.append(button);
}

void InfoPopupController::unregisterButton(InfoButton* button) { m_buttons.removeAll(button); }

void InfoPopupController::registerClipArea(QWidget* area)
{
    if (!m_clipAreas.contains(area))
        m_clipAreas.append(area);
}

void InfoPopupController::unregisterClipArea(QWidget* area) { m_clipAreas.removeAll(area); }

InfoButton* InfoPopupController::button(const QUuid& id) const
{
    for (const auto& button : m_buttons)
        if (button && button->id() == id)
            return button;
    return nullptr;
}

QList<QPair<QUuid, QRectF>> InfoPopupController::visibleFrames(const QWidget* space) const
{
    // The first visible clip area decides. When none is visible, clip stays empty and clipped
    // buttons keep their whole frame.
    std::optional<QRectF> clip;
    for (const auto& area : m_clipAreas)
        if (area && area->isVisible()) {
            clip = frameIn(area, space);
            break;
        }
    QList<QPair<QUuid, QRectF>> frames;
    QList<QUuid> seen;
    for (const auto& button : m_buttons) {
        if (!button || !button->isVisible() || !button->isEnabled() || seen.contains(button->id()))
            continue;
        // Marked as seen before the clipping, so a button scrolled wholly out of the clip still
        // keeps a later one with the same id out of the list.
        seen.append(button->id());
        QRectF frame = frameIn(button, space);
        if (button->clipped() && clip) {
            const auto visible = InfoPopupGeometry::visibleFrame(frame, *clip);
            if (!visible)
                continue;
            frame = *visible;
        }
        frames.append({button->id(), frame});
    }
    return frames;
}

void InfoPopupController::tapBeside(QPointF point, const QWidget* space)
{
    // Saved first because close() empties m_open. A hit on the button that was open then ends
    // here, where toggle() would open its popup again.
    const auto wasOpen = m_open ? std::optional(m_open->id) : std::nullopt;
    const auto frames = visibleFrames(space);
    close();
    const auto hit = InfoPopupGeometry::hit(point, frames);
    if (!hit || hit == wasOpen)
        return;
    if (const InfoButton* other = button(*hit))
        toggle(*hit, other->help(), other->alignment());
}

} // namespace DodiZavudiUI
