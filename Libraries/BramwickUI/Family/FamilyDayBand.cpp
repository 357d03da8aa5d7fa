/*
 * Keeps a DayBand filled with the chosen day's entries and fits this widget to the band's height.
 * A change of the preference, of the window's visibility or of the day leads to restart(), which
 * raises m_generation and starts a new load(). A running load() compares its own number with
 * m_generation after each suspension, so entries that arrive late for another day or a hidden
 * window are dropped.
 */
#include "BramwickUI/Family/FamilyDayBand.h"

#include "BramwickUI/Family/DayBand.h"
#include "BramwickUI/Family/WindowVisibilityReader.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Family/DayBandLayout.h"
#include "Platform/Defaults.h"

#include <QPointer>

#include <algorithm>

namespace BramwickUI {

using BramwickUICore::LinkDayChoice;

FamilyDayBand::FamilyDayBand(DayBandSource source, DayBandStrings strings, QWidget* parent, Platform::Defaults& suite,
                             Platform::Clock& clock, QTimeZone zone)
    : QWidget(parent), m_source(std::move(source)), m_suite(suite), m_clock(clock), m_zone(zone),
      m_band(new DayBand(std::move(strings), zone, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_band->setNow(m_clock.currentDateTime());
    connect(m_band, &DayBand::dayChosen, this, &FamilyDayBand::chooseDay);
    connect(m_band, &DayBand::opened, this, &FamilyDayBand::opened);
    connect(m_band, &DayBand::pointerInsideChanged, this, &FamilyDayBand::pointerInsideChanged);
    // The band's height follows its expansion; this widget follows the band.
    m_band->installEventFilter(this);
    connect(&m_suite, &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyPreferences::dayBandKey)
            readMode();
    });
    auto* reader = new WindowVisibilityReader(this);
    connect(reader, &WindowVisibilityReader::visibleChanged, this, &FamilyDayBand::setWindowVisible);
    // m_mode starts as slim, so a stored slim only sets visibility and height here; the first load
    // waits for setWindowVisible(true).
    readMode();
}

void FamilyDayBand::readMode()
{
    const DayBandMode mode = FamilyPreferences::dayBand(m_suite);
    const bool changed = mode != m_mode;
    m_mode = mode;
    m_band->setVisible(mode == DayBandMode::slim);
    setFixedHeight(mode == DayBandMode::slim ? m_band->height() : 0);
    if (changed) {
        restart();
        Q_EMIT modeChanged(mode);
    }
}

void FamilyDayBand::setWindowVisible(bool visible)
{
    if (visible == m_windowVisible)
        return;
    m_windowVisible = visible;
    restart();
}

void FamilyDayBand::chooseDay(LinkDayChoice day)
{
    if (day == m_day)
        return;
    m_day = day;
    // Never one day's entries under the other day's name.
    m_band->setEntries({});
    m_band->setDay(day);
    restart();
}

void FamilyDayBand::restart()
{
    // Raised even when no load follows, so that switching off or hiding also ends the load in
    // progress.
    ++m_generation;
    if (m_mode == DayBandMode::off || !m_windowVisible)
        return;
    startTask(this, load(m_generation), [](FamilyDayBand&) {});
}

QCoro::Task<> FamilyDayBand::load(quint64 generation)
{
    // The widget may be destroyed while this is suspended, so the source, the zone and the clock
    // reference are held in the coroutine, and members are touched only after current() has found
    // self alive.
    QPointer<FamilyDayBand> self(this);
    const DayBandSource source = m_source;
    const QTimeZone zone = m_zone;
    Platform::Clock& clock = m_clock;
    const auto current = [&self, generation] { return self && self->m_generation == generation; };
    while (current()) {
        const QDateTime started = clock.currentDateTime();
        QList<DayBandEntry> entries = co_await source.entries(m_day, started, zone);
        if (!current())
            co_return;
        m_band->setNow(started);
        m_band->setEntries(entries);
        const QDateTime now = clock.currentDateTime();
        const qint64 untilMinute = now.msecsTo(BramwickUICore::DayBandLayout::nextMinute(now.toTimeZone(zone)));
        // With 20 s left in the minute this waits 20,000 ms; with 300 ms left it waits 1000 ms.
        // The floor keeps a tiny or negative remainder from making the loop spin.
        co_await Platform::sleepFor(clock, std::chrono::milliseconds(std::max<qint64>(untilMinute, 1000)));
    }
}

bool FamilyDayBand::eventFilter(QObject* watched, QEvent* event)
{
    // Ignored while off, or a resize of the hidden band would undo the zero height set by
    // readMode().
    if (watched == m_band && event->type() == QEvent::Resize && m_mode == DayBandMode::slim)
        setFixedHeight(m_band->height());
    return QWidget::eventFilter(watched, event);
}

void FamilyDayBand::resizeEvent(QResizeEvent*) { m_band->setGeometry(0, 0, width(), m_band->height()); }

} // namespace BramwickUI
