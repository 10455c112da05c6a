// Move-only owner of one COM reference.
#pragma once

template <typename T>
class CComRef {
public:
    CComRef() : m_p(nullptr) {}
    explicit CComRef(T* p) : m_p(p) {}  // takes over a reference the caller holds
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    CComRef(CComRef&& other) noexcept : m_p(other.Detach()) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out-parameters: drops the current reference and receives a new one.
    T** Put()
    {
        Reset();
        return &m_p;
    }
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void Reset(T* p = nullptr)
    {
        if (m_p != nullptr)
            m_p->Release();
        m_p = p;
    }

private:
    T* m_p;
};
