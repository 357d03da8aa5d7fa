/*
 * Puts a small tinted badge to the left of a note that takes the remaining width. Both texts are
 * looked up in the store once, at construction, and joined into one accessible name for the whole
 * widget. The badge is a SettingsLabel that paints its capsule first and then lets the base class
 * draw the text over it.
 */
#include "DodiZavudiApp/Settings/Components/PreviewNote.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/Resolve.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace DodiZavudiApp {

namespace {
// The badge: the label on a warning-tinted capsule, padded 6 by 2.
class PreviewBadge : public SettingsLabel {
public:
    explicit PreviewBadge(const QString& text) : SettingsLabel(text, 10, QFont::DemiBold, primary())
    {
        setWordWrap(false);
        setContentsMargins(6, 2, 6, 2);
        // Keeps the capsule at the size of its text; the row would otherwise be free to stretch
        // it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before the base class paints, as a widget takes
            // only one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath capsule;
            // Half the height makes each end a half circle: a badge 18 high gets a radius of 9.
            const qreal radius = height() / 2.0;
            capsule.addRoundedRect(QRectF(rect()), radius, radius);
            painter.fillPath(capsule, BramwickUI::resolved(DodiZavudiUI::FamilyColors::warning().opacity(0.18), this));
        }
        SettingsLabel::paintEvent(event);
    }
};
} // namespace

PreviewNote::PreviewNote(DodiZavudiKit::SettingsStore& store, const QString& noteKey, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* badge = new PreviewBadge(store.text(QStringLiteral("health.preview.label")));
    auto* note = new NoteText(store.text(noteKey));
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(note, 1);
    setAccessibleName(badge->text() + u' ' + note->text());
    followsWidth(this);
}

} // namespace DodiZavudiApp
