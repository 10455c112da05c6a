// Move-only owners of kernel, file, library, menu and registry handles: each handle has
// exactly one owner, which closes it the way its kind is closed. The one owner family of the
// whole tree (programs, stand-ins and tests); the framework adds the traits of GDI objects.
#pragma once

#include <windows.h>

// What an owner tells its traits besides closing: that it took a handle, or let one go
// (closed or released). The framework's GDI owners count their live objects this way; the
// kinds here keep no count.
struct UntrackedHandleTraits {
    static void Took() {}
    static void LetGo() {}
};

template <typename Traits>
class CScopedHandle {
public:
    typedef typename Traits::Type Type;

    CScopedHandle() : m_h(Traits::Invalid()) {}
    explicit CScopedHandle(Type h) : m_h(Traits::Invalid()) { Reset(h); }
    ~CScopedHandle() { Reset(); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    // A move hands the handle over: it stays taken.
    CScopedHandle(CScopedHandle&& other) noexcept : m_h(other.m_h)
    {
        other.m_h = Traits::Invalid();
    }
    CScopedHandle& operator=(CScopedHandle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_h = other.m_h;
            other.m_h = Traits::Invalid();
        }
        return *this;
    }

    Type Get() const { return m_h; }
    bool IsValid() const { return m_h != Traits::Invalid(); }
    explicit operator bool() const { return IsValid(); }

    // Hands the handle to the caller: no longer closed here.
    Type Release()
    {
        Type h = m_h;
        if (IsValid())
            Traits::LetGo();
        m_h = Traits::Invalid();
        return h;
    }
    // Closes the handle held (unless it is the one given) and takes the given one.
    void Reset(Type h = Traits::Invalid())
    {
        if (h == m_h)
            return;
        if (IsValid()) {
            Traits::Close(m_h);
            Traits::LetGo();
        }
        m_h = h;
        if (IsValid())
            Traits::Took();
    }

private:
    Type m_h;
};

// CreateMutex, CreateEvent, OpenProcess, threads: nullptr on failure.
struct KernelHandleTraits : UntrackedHandleTraits {
    typedef HANDLE Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};

// CreateFile and CreateToolhelp32Snapshot: INVALID_HANDLE_VALUE on failure.
struct FileHandleTraits : UntrackedHandleTraits {
    typedef HANDLE Type;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct FindHandleTraits : UntrackedHandleTraits {  // FindFirstFile
    typedef HANDLE Type;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};

struct LibraryHandleTraits : UntrackedHandleTraits {
    typedef HMODULE Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::FreeLibrary(h); }
};

struct MenuHandleTraits : UntrackedHandleTraits {
    typedef HMENU Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};

struct RegKeyTraits : UntrackedHandleTraits {
    typedef HKEY Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};

// GlobalAlloc: nullptr on failure. A block handed to something that frees it itself (a stream
// made with fDeleteOnRelease) is released from its owner.
struct GlobalMemoryTraits : UntrackedHandleTraits {
    typedef HGLOBAL Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::GlobalFree(h); }
};

typedef CScopedHandle<KernelHandleTraits> CKernelHandle;
typedef CScopedHandle<FileHandleTraits> CFileHandle;
typedef CScopedHandle<FindHandleTraits> CFindHandle;
typedef CScopedHandle<LibraryHandleTraits> CLibraryHandle;
typedef CScopedHandle<MenuHandleTraits> CMenuHandle;
typedef CScopedHandle<RegKeyTraits> CRegKeyHandle;
typedef CScopedHandle<GlobalMemoryTraits> CGlobalMemory;
