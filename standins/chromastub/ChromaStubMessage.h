// What the tests and the sender agree on with the Chroma stand-in: its window, its message and
// the environment variables it reads.
#pragma once

#include <cstdint>

// A hidden top-level window on the stand-in's own thread, from Init until UnInit.
const wchar_t kChromaStubTitle[] = L"Lumora Chroma stand-in";

// Sent as WM_COPYDATA to that window: the stand-in calls the registered callback with the
// event, on its thread, before the send returns. Data of the type alone (4 bytes) calls it
// without event data.
struct ChromaStubEvent {
    uint32_t EventType;
    uint32_t Colors[5];
};
// As COPYDATASTRUCT::dwData: the stand-in takes the event in as usual but calls nobody, so that
// a benchmark can tell its own message transport from the callback's cost.
const uintptr_t kChromaStubDiscard = 1;

// A file that gets one line per entry point called: "Init", "RegisterEventNotification",
// "UnRegisterEventNotification" ("... of another" when given a callback other than the one
// registered), "UnInit"; and "EarlyBroadcast" (below).
const wchar_t kChromaStubJournalVariable[] = L"CHROMASTUB_JOURNAL";
// Five hexadecimal colours, comma-separated: RegisterEventNotification broadcasts them to the
// callback it has just been given, on the stand-in's thread, before it returns.
const wchar_t kChromaStubEarlyVariable[] = L"CHROMASTUB_EARLY";
