#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QString>

#include <exception>
#include <optional>

namespace DodiZavudiKit {

// The supervisor's public view of the core.
struct CoreState {
    enum class Kind { Running, Starting, Failed };

    Kind kind = Kind::Starting;
    QString coreVersion; // set while running

    static CoreState running(QString coreVersion) { return {Kind::Running, std::move(coreVersion)}; }
    static CoreState starting() { return {Kind::Starting, {}}; }
    static CoreState failed() { return {Kind::Failed, {}}; }

    bool isRunning() const { return kind == Kind::Running; }

    bool operator==(const CoreState&) const = default;
};

// Why the supervisor gave up.
enum class CoreFailureReason { crashed, protocolMismatch };

// Thrown by CoreProcess::start() and connection().
class CoreProcessError : public std::exception {
public:
    enum class Kind { notStarted, readyTimeout, failed, stopped };

    explicit CoreProcessError(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    const char* what() const noexcept override;

    bool operator==(const CoreProcessError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

// The one protocol version this application speaks.
struct CoreProtocol {
    static constexpr int expected = 1;

    // True only for a number equal to 1 (1.0 included).
    static bool matches(const std::optional<JSONValue>& version);
};

} // namespace DodiZavudiKit
