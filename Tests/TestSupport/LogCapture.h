/*
 * Registers a log sink on construction and removes it on destruction; the records sit in shared
 * state between the sink and the readers.
 */
#pragma once

#include "Platform/SystemLog.h"

#include <QList>

#include <memory>

namespace Platform {

// Collects what is logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // A copy would remove the same token a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<LogRecord> records() const;
    bool contains(const QString& message) const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_token;
};

} // namespace Platform
