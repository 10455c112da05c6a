// Move-only owner of one kernel object or find handle used by the test kit.
#pragma once

#include <windows.h>

namespace wtk {

struct KernelHandleCloser {
    static bool IsSet(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};

struct FindHandleCloser {
    static bool IsSet(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};

template <typename Closer>
class CKitHandle {
public:
    CKitHandle() : m_h(nullptr) {}
    explicit CKitHandle(HANDLE h) : m_h(h) {}
    ~CKitHandle() { Reset(); }
    CKitHandle(const CKitHandle&) = delete;
    CKitHandle& operator=(const CKitHandle&) = delete;
    CKitHandle(CKitHandle&& other) noexcept : m_h(other.Release()) {}
    CKitHandle& operator=(CKitHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    HANDLE Get() const { return m_h; }
    bool IsSet() const { return Closer::IsSet(m_h); }
    HANDLE Release()
    {
        HANDLE h = m_h;
        m_h = nullptr;
        return h;
    }
    void Reset(HANDLE h = nullptr)
    {
        if (Closer::IsSet(m_h))
            Closer::Close(m_h);
        m_h = h;
    }

private:
    HANDLE m_h;
};

typedef CKitHandle<KernelHandleCloser> CKernelObject;
typedef CKitHandle<FindHandleCloser> CFindHandle;

}  // namespace wtk
