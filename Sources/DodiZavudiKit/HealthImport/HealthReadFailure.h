#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace DodiZavudiKit {

// An error of the health store, with the domain and code it came with.
class HealthSourceError : public std::runtime_error {
public:
    HealthSourceError(QString domain, long code)
        : std::runtime_error("health source error"), m_domain(std::move(domain)), m_code(code)
    {
    }
    const QString& domain() const { return m_domain; }
    long code() const { return m_code; }

    static inline const QString healthKitDomain = QStringLiteral("com.apple.healthkit");
    static constexpr long databaseInaccessible = 6;

private:
    QString m_domain;
    long m_code;
};

// Thrown where a job notices that it was cancelled.
class HealthImportCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "health import cancelled"; }
};

namespace HealthReadFailure {

// True when reading cannot go on: a cancellation, or protected data while the device is locked.
bool abortsImport(const std::exception_ptr& error);

} // namespace HealthReadFailure

} // namespace DodiZavudiKit
