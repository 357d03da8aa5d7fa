/*
 * Answers one group of the probe's commands: process id, window size, paint counts, opening and
 * closing the focus or the settings, and one preference. The command name is compared in turn, and
 * the first match acts and returns a JSON object with "ok"; an empty result tells the caller that
 * the name is none of these. Paint figures come from an application-wide event filter that is made
 * at the first request and stays installed, so its tally carries over from one request to the
 * next.
 */
#include "DodiZavudiApp/Window/UIProbe.h"

#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Window/MainWindow.h"
#include "Platform/Defaults.h"

#include <QApplication>
#include <QJsonArray>
#include <QPaintEvent>
#include <QWidget>

namespace DodiZavudiApp {

namespace {

// Every paint event of the app's widgets since it was last read: per class, how many and how many
// pixels they covered.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    // Clears the tally as it reads it, so each answer covers only the time since the one before.
    QJsonArray take()
    {
        QJsonArray rows;
        for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it)
            rows.append(
                QJsonObject{{QStringLiteral("class"), it.key()}, {QStringLiteral("paints"), double(it->first)},
                                                                  {QStringLiteral("pixels"), double(it->second)}});
        m_counts.clear();
        return rows;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget test leaves out other receivers of paint events, such as a QWindow.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qint64 pixels = 0;
            // The rectangles of a QRegion don't overlap, so their areas can simply be added: 100
            // by 20 and 50 by 10 give 2500. Widening before the multiplication keeps large areas
            // from overflowing an int.
            for (const QRect& area : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(area.width()) * area.height();
            // A class seen for the first time starts at zero for both numbers. A subclass without
            // its own Q_OBJECT is counted under its nearest base that has one.
            auto& count = m_counts[QString::fromLatin1(watched->metaObject()->className())];
            ++count.first;
            count.second += pixels;
        }
        // Returning true here would swallow the event, and nothing would be painted.
        return false;
    }

private:
    QHash<QString, std::pair<qint64, qint64>> m_counts;
};

} // namespace

std::optional<QJsonObject> UIProbe::idleAnswer(const QString& command, const QJsonObject& request)
{
    if (command == QLatin1String("process"))
        return QJsonObject{{QStringLiteral("ok"), true},
                            {QStringLiteral("pid"), double(QCoreApplication::applicationPid())}};
    if (command == QLatin1String("resizeWindow")) {
        // A missing or non-numeric width or height is read as 0.
        m_window.resize(request.value(QStringLiteral("width")).toInt(),
                                      request.value(QStringLiteral("height")).toInt());
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (command == QLatin1String("paints")) {
        // One probe per app: the first ask starts the count.
        static PaintCounter* const counter = new PaintCounter(this);
        // The first answer is an empty list, since counting begins with that request.
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("paints"), counter->take()}};
    }
    if (command == QLatin1String("openFocus") || command == QLatin1String("closeFocus")) {
        DodiZavudiKit::DashboardStore* dashboard = m_model.dashboard();
        if (!dashboard)
            return QJsonObject{{QStringLiteral("ok"), false},
                                {QStringLiteral("error"), QStringLiteral("no dashboard")}};
        // The reply doesn't carry the outcome of opening; "ok" says only that a dashboard was
        // there to ask.
        if (command == QLatin1String("openFocus"))
            BramwickUI::startTask(dashboard->focus().open(DodiZavudiKit::ChartSectionID::sleep, std::nullopt));
        else
            dashboard->focus().close(false);
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (command == QLatin1String("openSettings")) {
        if (m_model.openSettings)
            m_model.openSettings(std::nullopt);
        // Without a handler nothing opens, and "ok" is false with no error text.
        return QJsonObject{{QStringLiteral("ok"), bool(m_model.openSettings)}};
    }
    if (command == QLatin1String("livingLight")) {
        // A request without "on" is read as false and so switches the preference off.
        BramwickUI::FamilyPreferences::suite().setBoolean(BramwickUI::FamilyPreferences::livingLightKey,
                                                          request.value(QStringLiteral("on")).toBool());
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    return std::nullopt;
}

} // namespace DodiZavudiApp
