#pragma once

#include "Platform/KeyToolRunner.h"

#include <chrono>

namespace Platform {

// The key tool on Linux: the Secret Service's `secret-tool`, one run per command, each ended after its
// time limit. An item is looked up by its "service" and "account" attributes.
class SecretToolRunner final : public KeyToolRunner {
public:
    static constexpr std::chrono::milliseconds defaultLimit = std::chrono::seconds(10);

    explicit SecretToolRunner(QString toolPath = QStringLiteral("/usr/bin/secret-tool"),
                                                                std::chrono::milliseconds limit = defaultLimit);

    KeyToolResult find(const QString& service, const QString& account) override;
    // secret-tool would replace an existing item, so an item found first is reported as `exists`.
    KeyToolResult add(const QString& service, const QString& account, const QString& label,
                      const SecretBytes& secret) override;

private:
    QString m_toolPath;
    std::chrono::milliseconds m_limit;
};

} // namespace Platform
