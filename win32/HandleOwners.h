// Move-only owners of kernel, file, library, menu and registry handles: each handle has
// exactly one owner, which closes it the way its kind is closed. The one owner family of the
// whole tree (programs, stand-ins and tests); GDI objects have theirs in the framework.
#pragma once

#include <windows.h>

template <typename Traits>
class CScopedHandle {
public:
    typedef typename Traits::Type Type;

    CScopedHandle() : m_h(Traits::Invalid()) {}
    explicit CScopedHandle(Type h) : m_h(h) {}
    ~CScopedHandle() { Reset(); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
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

    Type Release()
    {
        Type h = m_h;
        m_h = Traits::Invalid();
        return h;
    }
    void Reset(Type h = Traits::Invalid())
    {
        if (IsValid())
            Traits::Close(m_h);
        m_h = h;
    }

private:
    Type m_h;
};

// CreateMutex, CreateEvent, OpenProcess, threads: nullptr on failure.
struct KernelHandleTraits {
    typedef HANDLE Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};

// CreateFile and CreateToolhelp32Snapshot: INVALID_HANDLE_VALUE on failure.
struct FileHandleTraits {
    typedef HANDLE Type;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct FindHandleTraits {  // FindFirstFile
    typedef HANDLE Type;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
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

struct RegKeyTraits {
    typedef HKEY Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};

typedef CScopedHandle<KernelHandleTraits> CKernelHandle;
typedef CScopedHandle<FileHandleTraits> CFileHandle;
typedef CScopedHandle<FindHandleTraits> CFindHandle;
typedef CScopedHandle<LibraryHandleTraits> CLibraryHandle;
typedef CScopedHandle<MenuHandleTraits> CMenuHandle;
typedef CScopedHandle<RegKeyTraits> CRegKeyHandle;
