/*
 * Shows one day as text on a button and lets the user pick another from a month calendar that
 * opens below it. DayField holds the day as a string and turns it into locale text through ICU.
 * Each change of day or locale goes through refresh(), which hands the same text to the button and
 * to its accessible name. The button measures and paints that text beside a glyph and sends its
 * press to toggle(). A pick in the popup returns through pick(), the one place that emits
 * dayPicked; setDay() changes the field silently.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayField.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Models/Dashboard/CompareDraft.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using DodiZavudiKit::IsoDay;

namespace {

using Style = DayFieldStyle;

QFont fieldFont() { return BramwickUICore::systemFont(Style::fontSize, QFont::Normal); }
const QString emDash = QString(QChar(0x2014));

// Reads the identifier as a BCP 47 language tag first. If ICU reports an error or a bogus locale,
// the same string is taken as an ICU locale ID instead, so the caller gets a locale in either
// case.
icu::Locale icuLocale(const QString& identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(identifier.toStdString(), status);
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale(identifier.toUtf8().constData());
    return locale;
}

} // namespace

DayFieldButton::DayFieldButton(QWidget* parent) : DashboardControl(parent)
{
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &DashboardControl::hoveredChanged, this, [this] { update(); });
}

void DayFieldButton::setShown(const QString& shown)
{
    // The text sets the wanted width, so a new one needs a new layout as well as a repaint.
    m_shown = shown;
    updateGeometry();
    update();
}

// Sums the parts that paintControl() lays out, so at this size the day is not cut. A day 70 points
// wide needs 70 + 8 + 14 + 2 * 9.6 = 111.2 points; the height is the taller of text and glyph plus
// 14.4. A change to the layout here has to be made there too.
QSizeF DayFieldButton::visualSize() const
{
    const QFontMetricsF metrics(fieldFont());
    return QSizeF(metrics.horizontalAdvance(m_shown) + Style::iconGap + Style::iconSize + 2 * Style::padding.left(),
                  std::max(metrics.height(), Style::iconSize) + 2 * Style::padding.top());
}

QPainterPath DayFieldButton::hitShape() const { return Shape::rounded(Style::radius).path(visualRect()); }

void DayFieldButton::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    BramwickUI::Painting::fill(painter, Shape::rounded(Style::radius), rect, palette.card2);
    BramwickUI::Painting::strokeInside(painter, Shape::rounded(Style::radius), rect, Style::borderWidth,
                                       palette.ink(borderOpacity()));
    const QRectF inner = rect.marginsRemoved(Style::padding);
    const QRectF icon(inner.right() - Style::iconSize, inner.center().y() - Style::iconSize / 2, Style::iconSize,
                      Style::iconSize);
    painter.setFont(fieldFont());
    painter.setPen(palette.text);
    // The text gets what the glyph and its gap leave. At 111.2 points wide the inner width is 92,
    // the glyph starts at 78 and 70 remain for the day. In a very narrow button the width stops at
    // zero instead of turning negative.
    const QRectF text(inner.left(), inner.top(), std::max(0.0, icon.left() - Style::iconGap - inner.left()),
                      inner.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fieldFont()).elidedText(m_shown, Qt::ElideRight, text.width()));
    QPen pen(withOpacity(palette.text, Style::iconOpacity), Style::iconLineWidth, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    pen.setMiterLimit(Style::iconMiterLimit);
    painter.setPen(pen);
    // The glyph is an outline; a brush left on the painter would fill its body.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(DayField::calendarIcon(icon));
}

DayField::DayField(QString label, QString day, QString locale, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_day(std::move(day)), m_locale(std::move(locale))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(BramwickUI::wholePoints(Style::captionGap));
    auto* caption = new DashboardText(m_label, Style::captionSize, QFont::Normal, &DashboardPalette::muted);
    caption->setWordWrap(false);
    column->addWidget(caption);
    m_button = new DayFieldButton;
    m_button->setFocusRing(DashboardFocusRing{
        Shape::rounded(Style::ringRadius), DashboardFocusRingStyle::outlineButton, [this] { toggle(); }, {}});
    m_button->setAction([this] { toggle(); });
    column->addWidget(m_button);
    // Needs m_button, so it comes after the button is made.
    refresh();
}

void DayField::setDay(const QString& day)
{
    if (day == m_day)
        return;
    m_day = day;
    refresh();
}

void DayField::setLocale(const QString& locale)
{
    m_locale = locale;
    refresh();
}

void DayField::refresh()
{
    const QString shown = shownText(m_day, m_locale);
    m_button->setShown(shown);
    m_button->setAccessibleName(m_label + QStringLiteral(": ") + shown);
}

// The popup deletes itself on closing, and the QPointer then turns null, so a closed popup reads
// as not open.
bool DayField::isOpen() const { return m_popup && m_popup->isVisible(); }

void DayField::toggle()
{
    if (isOpen()) {
        m_popup->close();
        return;
    }
    // Made anew for each opening, so the calendar takes the label, locale and day of that moment.
    // The field is its parent and deletes it if it is still open when the field goes.
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    const int padding = BramwickUI::wholePoints(Style::popupPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(m_locale));
    calendar->setCalendar(QCalendar(QCalendar::System::Gregorian));
    calendar->setAccessibleName(m_label);
    const std::optional<QDateTime> current = IsoDay::date(m_day);
    // A day that does not parse opens the calendar on today; m_day itself stays as it is until a
    // pick.
    calendar->setSelectedDate(current ? current->date() : QDate::currentDate());
    connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) { pick(date); });
    connect(calendar, &QCalendarWidget::activated, this, [this](const QDate& date) { pick(date); });
    layout->addWidget(calendar);
    m_popup = popup;
    popup->adjustSize();
    popup->move(m_button->mapToGlobal(QPoint(0, m_button->height())));
    popup->show();
    calendar->setFocus();
}

void DayField::pick(const QDate& date)
{
    const QString day = IsoDay::string(QDateTime(date, QTime(0, 0)));
    if (day != m_day) {
        // The field is up to date before the signal goes out, so a listener that passes the same
        // day back to setDay() meets its early return. One click can reach pick() twice, through
        // clicked and activated; the second time the day is equal and nothing is emitted.
        m_day = day;
        refresh();
        Q_EMIT dayPicked(day);
    }
    if (m_popup)
        m_popup->close();
}

QString DayField::shownText(const QString& day, const QString& locale)
{
    const std::optional<QDateTime> date = IsoDay::date(day);
    if (!date)
        return emDash;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status))
        return emDash;
    // ICU calls do nothing once the status holds a failure, so the check after the formatter
    // covers the pattern too.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"ddMMy"), status);
    icu::SimpleDateFormat formatter(pattern, where, status);
    if (U_FAILURE(status))
        return emDash;
    // The formatter is given an instant, and this calendar's zone decides which day that falls on.
    // Setting a Gregorian calendar also keeps Gregorian years in locales whose usual calendar is
    // another, such as Thai.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::GregorianCalendar calendar(*zone, where, status);
    if (U_FAILURE(status))
        return emDash;
    formatter.setCalendar(calendar);
    icu::UnicodeString formatted;
    formatter.format(UDate(date->toMSecsSinceEpoch()), formatted);
    return QString(reinterpret_cast<const QChar*>(formatted.getBuffer()), formatted.length());
}

QPainterPath DayField::calendarIcon(const QRectF& rect)
{
    // Drawn on the 24-unit grid of the symbol set, scaled to the rectangle.
    const double s = std::min(rect.width(), rect.height()) / 24;
    // Maps grid units to points. In a 14 point square s is about 0.583, so the body's corner at
    // (3, 4.5) lands at (1.75, 2.63). The body's top edge is at 4.5, which the two rings cross
    // from 3 to 6, and the header line spans the body's width from 3 to 21.
    const auto at = [&](double x, double y) { return rect.topLeft() + QPointF(x * s, y * s); };
    QPainterPath path = BramwickUI::Painting::continuousRoundedRect(QRectF(at(3, 4.5), QSizeF(18 * s, 16 * s)), 2 * s);
    for (const auto& [from, to] : {std::pair{at(8, 3), at(8, 6)}, {at(16, 3), at(16, 6)}, {at(3, 9.5), at(21, 9.5)}}) {
        path.moveTo(from);
        path.lineTo(to);
    }
    return path;
}

} // namespace DodiZavudiUI
