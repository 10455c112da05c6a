// Owner of one COM reference. Copies take a reference of their own (AddRef), moves hand the
// reference over, and each owner releases its reference once. Windows only.
#pragma once

#include <objbase.h>

template <typename T>
class CComRef {
public:
    CComRef() : m_p(nullptr) {}
    ~CComRef() { Reset(); }
    CComRef(const CComRef& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CComRef& operator=(const CComRef& other)
    {
        CComRef copy(other);
        Swap(copy);
        return *this;
    }
    CComRef(CComRef&& other) noexcept : m_p(other.Detach()) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }

    // Takes over a reference the caller already holds (as out-parameters deliver them).
    static CComRef Adopt(T* p)
    {
        CComRef ref;
        ref.m_p = p;
        return ref;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // For an out-parameter: drops the current reference and receives the new one.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    // Releases the current reference; a given pointer's reference is taken over.
    void Reset(T* adopted = nullptr)
    {
        T* old = m_p;
        m_p = adopted;
        if (old)
            old->Release();
    }
    void Swap(CComRef& other) noexcept
    {
        T* p = m_p;
        m_p = other.m_p;
        other.m_p = p;
    }

private:
    T* m_p;
};
