/*
 * Ties a POSIX descriptor's lifetime to a move-only object: a move leaves -1 in the source, so
 * only the last holder closes it.
 */
#pragma once

#include <unistd.h>
#include <utility>

namespace Platform {

// Owns one descriptor and closes it when released.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { reset(); }
    FileHandle(FileHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        // Without this check, a self-move would close the descriptor and leave the handle empty.
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return m_fd; }
    // Descriptor 0 is valid, so only negative values count as empty.
    explicit operator bool() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }
    void reset()
    {
        // The field is already -1 when close runs, so a repeated reset or the destructor won't
        // close the number again.
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd = -1;
};

} // namespace Platform
