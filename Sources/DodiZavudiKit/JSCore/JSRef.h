#pragma once

#include <jsc/jsc.h>

#include <utility>

namespace DodiZavudiKit {

// Owns one reference of a JavaScriptCore GObject (a value, a context, a virtual machine).
template <typename T> class JSRef {
public:
    JSRef() = default;
    static JSRef adopt(T* object) { return JSRef(object); }
    static JSRef retain(T* object) { return JSRef(object ? static_cast<T*>(g_object_ref(object)) : nullptr); }
    ~JSRef() { reset(); }

    JSRef(const JSRef& other) : m_object(other.m_object ? static_cast<T*>(g_object_ref(other.m_object)) : nullptr) {}
    JSRef& operator=(const JSRef& other)
    {
        if (this != &other)
            *this = retain(other.m_object);
        return *this;
    }
    JSRef(JSRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    JSRef& operator=(JSRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference to a caller that takes ownership (a function callback's result).
    T* release() { return std::exchange(m_object, nullptr); }
    void reset()
    {
        if (m_object)
            g_object_unref(std::exchange(m_object, nullptr));
    }

private:
    explicit JSRef(T* object) : m_object(object) {}
    T* m_object = nullptr;
};

using JSValueHandle = JSRef<JSCValue>;

} // namespace DodiZavudiKit
