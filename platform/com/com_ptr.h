#pragma once
// ZComPtr: the one owner of an interface reference. It releases what it holds
// when it goes, so no caller writes Release() by hand.
//
//   ZComPtr<IUnknown> object;
//   HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid());
//   ZComPtr<IZipfile> zip;
//   hr = object.QueryInterface(IID_IZipfile, zip);
//
// put() and putVoid() hand out the address for an out-parameter (releasing
// what was held first); Adopt takes over a reference the caller already owns;
// the constructor from a raw pointer takes a reference of its own.
#include "com_interfaces.h"

#include <cstddef>
#include <utility>

template <typename Interface>
class ZComPtr {
public:
    ZComPtr() noexcept = default;
    ZComPtr(std::nullptr_t) noexcept {}
    // Shares pointer: takes a reference of its own.
    explicit ZComPtr(Interface* pointer) noexcept : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->AddRef();
    }
    // Takes over the one reference the caller owns, such as a new object's.
    [[nodiscard]] static ZComPtr Adopt(Interface* pointer) noexcept
    {
        ZComPtr adopted;
        adopted.m_pointer = pointer;
        return adopted;
    }

    ZComPtr(const ZComPtr& other) noexcept : ZComPtr(other.m_pointer) {}
    ZComPtr(ZComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    ZComPtr& operator=(ZComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }
    ~ZComPtr() { reset(); }

    Interface* get() const noexcept { return m_pointer; }
    Interface* operator->() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }

    // Releases the reference held, if any.
    void reset() noexcept
    {
        if (Interface* held = std::exchange(m_pointer, nullptr))
            held->Release();
    }
    // Hands the reference to the caller, who releases it.
    [[nodiscard]] Interface* detach() noexcept { return std::exchange(m_pointer, nullptr); }

    // The address of the pointer for an out-parameter, emptied first.
    Interface** put() noexcept
    {
        reset();
        return &m_pointer;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    // Asks the object for another of its interfaces.
    template <typename Other>
    HRESULT QueryInterface(REFIID iid, ZComPtr<Other>& other) const noexcept
    {
        if (!m_pointer) {
            other.reset();
            return E_POINTER;
        }
        return m_pointer->QueryInterface(iid, other.putVoid());
    }

    // Hands out a new reference through an out-parameter.
    HRESULT CopyTo(Interface** out) const noexcept
    {
        if (!out)
            return E_POINTER;
        *out = m_pointer;
        if (m_pointer)
            m_pointer->AddRef();
        return S_OK;
    }

    friend bool operator==(const ZComPtr& a, const ZComPtr& b) noexcept { return a.m_pointer == b.m_pointer; }
    friend bool operator==(const ZComPtr& a, const Interface* b) noexcept { return a.m_pointer == b; }
    friend bool operator==(const ZComPtr& a, std::nullptr_t) noexcept { return a.m_pointer == nullptr; }

private:
    Interface* m_pointer = nullptr;
};
