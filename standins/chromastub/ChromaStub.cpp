// A stand-in for Razer Chroma's broadcast library, for the tests only: the four entry points of
// the real one, a journal of their calls, and broadcasts on request (see ChromaStubMessage.h).
// Built in variants that leave out "Init" or "RegisterEventNotification" or refuse either.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "CStubBroadcaster.h"
#include "FileSystem.h"
#include "ChromaBroadcastInterface.h"
#include "ChromaStubMessage.h"

// Exports the library's four entry points. Each writes its name to a journal file named by an
// environment variable; Init starts the broadcaster thread, RegisterEventNotification stores the
// callback and can send one broadcast at once from colours in another variable, and UnInit stops
// the thread. Preprocessor symbols drop Init or RegisterEventNotification or make them return
// their refusal codes. __ImageBase is the linker's symbol at this module's base, used as its
// HINSTANCE.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const int32_t kInitRefused = 87;
const int32_t kRegisterRefused = 5;

CStubBroadcaster g_Broadcaster;

std::wstring Variable(const wchar_t* name)
{
    wchar_t value[1024];
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    // GetEnvironmentVariableW returns 0 for a missing variable and the needed size, 1024 or more
    // here, when the value does not fit; both give an empty string.
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

void Journal(const char* line)
{
    // Read on each call, so the journal path can be set or changed while the library is loaded.
    const std::wstring path = Variable(kChromaStubJournalVariable);
    if (!path.empty())
        AppendToFile(path, std::string(line) + "\r\n");
}

#if !defined(CHROMASTUB_WITHOUT_REGISTER) && !defined(CHROMASTUB_REGISTER_FAILS)
// "C1,C2,C3,C4,C5" in hexadecimal.
bool ParseColors(const std::wstring& text, uint32_t colors[5])
{
    const wchar_t* at = text.c_str();
    for (int i = 0; i < 5; ++i) {
        wchar_t* end = nullptr;
        colors[i] = static_cast<uint32_t>(std::wcstoul(at, &end, 16));
        // Each field needs at least one hex digit and must end in a comma, the last in the end of
        // the string: "1,2,3,4" fails at the fourth field.
        if (end == at || (*end != (i < 4 ? L',' : L'\0')))
            return false;
        at = end + 1;
    }
    return true;
}
#endif

}  // namespace

#ifndef CHROMASTUB_WITHOUT_INIT
extern "C" __declspec(dllexport) int32_t CHROMA_CALL Init(GUID)
{
    Journal("Init");
#ifdef CHROMASTUB_INIT_FAILS
    return kInitRefused;
#else
    // Refused too when the thread's window was not created.
    return g_Broadcaster.Start(reinterpret_cast<HINSTANCE>(&__ImageBase)) ? 0 : kInitRefused;
#endif
}
#endif

extern "C" __declspec(dllexport) int32_t CHROMA_CALL UnInit()
{
    Journal("UnInit");
    g_Broadcaster.Stop();
    return 0;
}

#ifndef CHROMASTUB_WITHOUT_REGISTER
extern "C" __declspec(dllexport) int32_t CHROMA_CALL
    RegisterEventNotification(ChromaEventCallback callback)
{
    Journal("RegisterEventNotification");
#ifdef CHROMASTUB_REGISTER_FAILS
    (void)callback;
    return kRegisterRefused;
#else
    g_Broadcaster.SetCallback(callback);
    // The callback is stored first so the early broadcast, delivered on the broadcaster's thread
    // before this returns, reaches it.
    ChromaStubEvent early = {kChromaEventBroadcast, {}};
    if (ParseColors(Variable(kChromaStubEarlyVariable), early.Colors)) {
        g_Broadcaster.Broadcast(early);
        Journal("EarlyBroadcast");
    }
    return 0;
#endif
}
#endif

extern "C" __declspec(dllexport) int32_t CHROMA_CALL
    UnRegisterEventNotification(ChromaEventCallback callback)
{
    Journal(callback == g_Broadcaster.Callback() ? "UnRegisterEventNotification"
                                                 : "UnRegisterEventNotification of another");
    // Cleared whichever callback was passed; the journal line only records whether it matched.
    g_Broadcaster.SetCallback(nullptr);
    return 0;
}
