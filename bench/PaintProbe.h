// How a benchmark times the configuration window's paints where the user meets them: inside
// its process, on its own thread, with no message crossing processes per child window. The
// probe installs the hook (WH_GETMESSAGE, on the window's thread, with this DLL as module) and
// posts the registered message to the window with the number of rounds in wParam. The hook
// repaints the window that many times and writes to the record file (the variable below, set
// before the window's program starts) one line per measure, in microseconds, median of the
// rounds: "children <us>" (every visible child painted in one update), "full <us>" (window and
// children), "own <us>" (the window alone), then
// "class <name> <count> <us>" for the visible children of each class together.
#pragma once

const wchar_t kPaintProbeMessage[] = L"LumoraPaintProbe";
const wchar_t kPaintProbeRecordVariable[] = L"PAINTPROBE_RECORD";
const char kPaintProbeHookName[] = "PaintProbeHook";
