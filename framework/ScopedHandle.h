// Move-only owners of kernel, library and menu handles: each handle has exactly one owner.
#pragma once

#include <windows.h>

template <typename Traits>
class CScopedHandle {
public:
    typedef typename Traits::Type Type;

    // Starts empty: IsValid is false and the destructor closes nothing.
    CScopedHandle() : m_h(Traits::Invalid()) {}
    // Takes ownership of `h`; explicit, so a raw handle becomes an owner only when written out.
    explicit CScopedHandle(Type h) : m_h(h) {}
    ~CScopedHandle() { Reset(); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    // The source is left empty, so only one owner ever closes the handle.
    CScopedHandle(CScopedHandle&& other) noexcept : m_h(other.Release()) {}
    CScopedHandle& operator=(CScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Type Get() const { return m_h; }
    bool IsValid() const { return m_h != Traits::Invalid(); }
    explicit operator bool() const { return IsValid(); }

    // Gives up ownership without closing; the caller then has to close the returned handle.
    Type Release()
    {
        Type h = m_h;
        m_h = Traits::Invalid();
        return h;
    }
    // Closes the held handle, if any, before storing `h`; with no argument it simply empties the
    // owner.
    void Reset(Type h = Traits::Invalid())
    {
        if (IsValid())
            Traits::Close(m_h);
        m_h = h;
    }

private:
    Type m_h;
};

// nullptr is the empty value here, so only handles that report failure as nullptr suit these
// traits.
struct KernelHandleTraits {  // CreateMutex, CreateEvent, threads, processes
    typedef HANDLE Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct LibraryHandleTraits {
    typedef HMODULE Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::FreeLibrary(h); }
};

struct MenuHandleTraits {
    typedef HMENU Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};

typedef CScopedHandle<KernelHandleTraits> CKernelHandle;
typedef CScopedHandle<LibraryHandleTraits> CLibraryHandle;
typedef CScopedHandle<MenuHandleTraits> CMenuHandle;
