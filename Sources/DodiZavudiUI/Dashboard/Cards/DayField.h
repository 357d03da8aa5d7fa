#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

namespace DodiZavudiUI {

// The look of a day field: its caption over a rounded button with the day and a calendar glyph.
struct DayFieldStyle {
    static constexpr qreal captionSize = 12.2;
    // Between the caption and the button.
    static constexpr qreal captionGap = 5;
    static constexpr qreal fontSize = 13.1;
    static constexpr QMarginsF padding{9.6, 7.2, 9.6, 7.2};
    static constexpr qreal radius = 8;
    static constexpr qreal borderWidth = 1;
    static constexpr double borderOpacity = 0.16;
    static constexpr double hoveredBorderOpacity = 0.28;
    // The focus ring, concentric with the button 4 points out.
    static constexpr qreal ringRadius = 12;
    static constexpr qreal iconSize = 14;
    // Between the day and the glyph.
    static constexpr qreal iconGap = 8;
    static constexpr double iconOpacity = 0.8;
    static constexpr qreal iconLineWidth = 1.05;
    static constexpr qreal iconMiterLimit = 10;
    // Around the month calendar in its popup.
    static constexpr qreal popupPadding = 12;
};

// The button of a day field: the shown day and a calendar glyph on a rounded field.
class DayFieldButton : public DashboardControl {
    Q_OBJECT

public:
    explicit DayFieldButton(QWidget* parent = nullptr);

    void setShown(const QString& shown);
    const QString& shown() const { return m_shown; }
    // The border's opacity: raised while hovered.
    double borderOpacity() const
    {
        return isHovered() ? DayFieldStyle::hoveredBorderOpacity : DayFieldStyle::borderOpacity;
    }

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override;

private:
    QString m_shown;
};

// One day of a range: the day shown in a locale's short numeric form, and a month calendar in a popup
// that writes a newly picked day back. It never validates ranges.
class DayField : public QWidget {
    Q_OBJECT

public:
    DayField(QString label, QString day, QString locale, QWidget* parent = nullptr);

    void setDay(const QString& day);
    const QString& day() const { return m_day; }
    void setLocale(const QString& locale);
    DayFieldButton* button() const { return m_button; }
    bool isOpen() const;
    void toggle();
    // A day picked in the calendar: written back only when it differs; the popup closes either way.
    void pick(const QDate& date);

    // The day as shown: the ICU skeleton "ddMMy" in the locale, or an em dash when it does not parse.
    static QString shownText(const QString& day, const QString& locale);
    // The calendar glyph in a rectangle: body, two rings and the header line.
    static QPainterPath calendarIcon(const QRectF& rect);

Q_SIGNALS:
    void dayPicked(const QString& day);

private:
    void refresh();

    QString m_label;
    QString m_day;
    QString m_locale;
    DayFieldButton* m_button;
    QPointer<QWidget> m_popup;
};

} // namespace DodiZavudiUI
