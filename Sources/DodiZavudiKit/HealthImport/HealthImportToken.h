#pragma once

namespace DodiZavudiKit {

// Set once a job is asked to stop; a group's token also stops when its parent does.
class HealthImportToken {
public:
    explicit HealthImportToken(const HealthImportToken* parent = nullptr) : m_parent(parent) {}
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled || (m_parent && m_parent->isCancelled()); }
    void check() const; // throws HealthImportCancelled

private:
    const HealthImportToken* m_parent;
    bool m_cancelled = false;
};

} // namespace DodiZavudiKit
