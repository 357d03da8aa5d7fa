/*
 * Puts a glass symbol, a line edit and a clear button in one row and paints the shared field frame
 * behind them. The line edit holds the text and the focus; this widget keeps no copy of either.
 * Text changes and focus changes both end in refresh(), which brings the clear button, the Escape
 * claim and the painting into step with the field.
 */
#include "BramwickUI/Controls/BWSearchField.h"

#include "BramwickUI/Controls/BWFieldStyle.h"
#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Window/EscapeOwner.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

BWSearchField::BWSearchField(const QString& prompt, const QString& text, const QString& clearLabel,
                             std::optional<qreal> width, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(text, this))
{
    // The lambda asks for focus each time the colour is resolved, so the glass needs no colour
    // pushed to it.
    m_glass = new SymbolView(QStringLiteral("magnifyingglass"), 11, QFont::DemiBold,
        ColorSource::themed([this](const BramwickTheme& theme) { return isFocused() ? theme.accent : BW::mist(); }),
        this);
    m_clear = new IconButton(QStringLiteral("xmark.circle.fill"), clearLabel, 11, QFont::Normal, BW::mist(),
                                            QSize(14, 14), this);
    BWFieldStyle::dress(m_field);
    m_field->setPlaceholderText(prompt);
    m_field->setAccessibleName(prompt);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(BWFieldStyle::margins());
    row->setSpacing(6);
    row->addWidget(m_glass, 0, Qt::AlignVCenter);
    row->addWidget(m_field, 1);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);
    if (width)
        setFixedWidth(qRound(*width));
    // Focus events go to the line edit, not to this widget, so a filter is needed to notice them.
    m_field->installEventFilter(this);
    // Connected after the line edit got its initial text, so construction emits no textChanged.
    // Later changes, whether typed, cleared or made through setText, all pass through here.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& now) {
        refresh();
        Q_EMIT textChanged(now);
    });
    connect(m_clear, &ClickableControl::clicked, this, [this] { m_field->clear(); });
    // Escape typed into the field clears it first; an empty field leaves the key to the window.
    m_escape = new EscapeClaim(m_field, EscapeClaim::Layer::field, [this] { m_field->clear(); });
    // Has to come last: refresh() uses both m_clear and m_escape.
    refresh();
}

QString BWSearchField::text() const { return m_field->text(); }
void BWSearchField::setText(const QString& text) { m_field->setText(text); }
bool BWSearchField::isFocused() const { return m_field->hasFocus(); }

void BWSearchField::refresh()
{
    m_clear->setVisible(!m_field->text().isEmpty());
    m_escape->setActive(!m_field->text().isEmpty());
    update();
}

bool BWSearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            refresh();
    }
    // The event is only observed, so the line edit still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void BWSearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BWFieldStyle::paintFrame(painter, QRectF(rect()), isFocused(), this);
}

} // namespace BramwickUI
