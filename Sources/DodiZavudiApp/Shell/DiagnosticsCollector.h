#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

namespace Platform {
class Workspace;
}

namespace DodiZavudiApp {

// One report of the system's diagnostics: its end time and its JSON, kept unchanged.
struct DiagnosticPayload {
    QDateTime timeStampEnd;
    QByteArray json;
};

// Where reports come from. Linux has no system service that delivers them, so nothing emits on the
// system feed; tests deliver through their own.
class DiagnosticsFeed : public QObject {
    Q_OBJECT

public:
    static DiagnosticsFeed& system();

Q_SIGNALS:
    void delivered(const QList<DodiZavudiApp::DiagnosticPayload>& payloads);
};

// Keeps each delivered report as a file in the Diagnostics folder under the application-support
// folder (never the development data root), at most 20 of them.
class DiagnosticsCollector : public QObject {
    Q_OBJECT

public:
    explicit DiagnosticsCollector(QString directory = defaultDirectory(), QObject* parent = nullptr);

    static QString defaultDirectory();
    const QString& directory() const { return m_directory; }

    void subscribe(DiagnosticsFeed& feed);
    void didReceive(const QList<DiagnosticPayload>& payloads);
    void revealInFinder(Platform::Workspace& workspace) const;

private:
    QString m_directory;
};

} // namespace DodiZavudiApp
