#pragma once

#include <atomic>
#include <memory>

namespace BramwickLink {

// A value its owner replaces whole and any thread reads: a reader keeps the value it got, unchanged,
// however often the owner replaces it meanwhile.
template <typename T> class Published {
public:
    explicit Published(T initial) : m_value(std::make_shared<const T>(std::move(initial))) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    void publish(T value) { m_value.store(std::make_shared<const T>(std::move(value)), std::memory_order_release); }
    std::shared_ptr<const T> read() const { return m_value.load(std::memory_order_acquire); }

private:
    std::atomic<std::shared_ptr<const T>> m_value;
};

} // namespace BramwickLink
