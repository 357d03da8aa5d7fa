/*
 * Lays out a signet beside a name and an optional status, and swaps the signet between plain
 * decoration and a round button depending on whether an orbit source is set. Construction and
 * later changes of source share placeSignet(), which replaces the widget at the front of the row.
 * Clicks on the button reach the presenter through toggleOrbit(). The source is a plain pointer
 * that the header does not own, so it must stay alive until it is replaced or cleared.
 */
#include "BramwickUI/Family/AppHeader.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilyOrbit.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/FocusRingColor.h"
#include "BramwickUI/FocusRingLayer.h"
#include "BramwickUI/TreeTabOrder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
// The signet as a round button: only the disc reacts. The signet it holds covers it, so the focus ring
// lies on a layer above.
class SignetButton : public ClickableControl {
public:
    SignetButton(const QString& label, QWidget* parent) : ClickableControl(parent)
    {
        setAccessibleName(label);
        setFixedSize(qCeil(AppHeader::signetSize), qCeil(AppHeader::signetSize));
        new FocusRingLayer(
            this,
            [](const QRectF& bounds) {
                QPainterPath circle;
                circle.addEllipse(bounds);
                return circle;
            },
            [this] { return focusRingColor(this); }, 2);
    }

protected:
    QPainterPath hitShape() const override
    {
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        return circle;
    }
    // Draws nothing itself: the AppSignet child supplies the picture.
    void paintEvent(QPaintEvent*) override {}
};
} // namespace

AppHeader::AppHeader(BramwickTokens::FamilyApp app, const QString& name, std::optional<QString> status,
                     FamilyOrbitSource* orbit, QWidget* parent)
    : QWidget(parent), m_app(app), m_nameText(name), m_orbit(orbit),
      m_status(new FamilyTextLine(status.value_or(QString()), 11, QFont::Medium, FamilyTextLine::secondary()))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 14);
    row->setSpacing(10);
    // Needs the row to exist already, because it inserts through layout().
    placeSignet();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new FamilyTextLine(name, 15, QFont::DemiBold, FamilyTextLine::token(Tokens::text)));
    texts->addWidget(m_status);
    // The text lines were made without a parent; adding their layout to the row gives them the
    // header as parent.
    row->addLayout(texts, 1);
    // Comes after the lines have their parent: setVisible(true) on a parentless widget would open
    // it as a window.
    setStatus(std::move(status));
}

void AppHeader::setOrbit(FamilyOrbitSource* orbit)
{
    if (orbit == m_orbit)
        return;
    m_orbit = orbit;
    placeSignet();
}

void AppHeader::placeSignet()
{
    // Null only on the constructor's call, when visibility and Tab order need no repair.
    const bool madeLate = m_signet != nullptr;
    delete m_signet;
    if (m_orbit) {
        auto* button = new SignetButton(m_orbit->strings().familyButton, this);
        new AppSignet(m_app, signetSize, button);
        connect(button, &ClickableControl::clicked, this, &AppHeader::toggleOrbit);
        m_signet = button;
    } else {
        m_signet = new AppSignet(m_app, signetSize, this);
    }
    static_cast<QBoxLayout*>(layout())->insertWidget(0, m_signet, 0, Qt::AlignVCenter);
    if (!madeLate)
        return;
    // Shown now in a shown header (a header yet to show shows it with itself), and at its place in the
    // tree's Tab order.
    if (isVisible())
        m_signet->show();
    followTreeInTabOrder(m_signet);
}

void AppHeader::setStatus(std::optional<QString> status)
{
    m_status->setText(status.value_or(QString()));
    m_status->setVisible(status.has_value());
    // A name "Notes" with status "Idle" is announced as "Notes, Idle".
    setAccessibleName(status ? m_nameText + QStringLiteral(", ") + *status : m_nameText);
}

void AppHeader::toggleOrbit()
{
    // The handle is null until the window has its native counterpart; a click before that does
    // nothing.
    if (!m_orbit || !window()->windowHandle())
        return;
    FamilyOrbitPresenter::toggle(*m_orbit, m_nameText, window());
}

} // namespace BramwickUI
