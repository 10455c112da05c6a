// How a test reads the open popup menu of another process. The popup's handle is valid only
// in the process that built it, so the reading runs there: the test installs the hook
// (WH_CALLWNDPROC, on the menu's thread, with this DLL as module), sets the record variable
// before it starts that process, and sends the registered message to the menu window
// (class "#32768"). When the send returns, the record file holds one line per item, in menu
// order: "<id>\t<type>\t<state>\t<text>\r\n" in UTF-16LE without a byte-order mark, type and
// state being the item's MFT_ and MFS_ flags in decimal. Without a menu the file is empty.
#pragma once

const wchar_t kMenuProbeMessage[] = L"LumoraMenuProbe";
const wchar_t kMenuProbeRecordVariable[] = L"MENUPROBE_RECORD";
const char kMenuProbeHookName[] = "MenuProbeHook";
