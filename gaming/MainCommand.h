// What a click on each control of the main window means, and the table that finds it from the
// control's window.
#pragma once

#include "CCommandTable.h"

// What a click on a control means. The families (profiles, tabs, effects, slots, presets,
// directions, number boxes) pass the member's index with it.
enum class MainCommand {
    Minimise,
    Close,
    Language,
    Apply,
    Default,
    Music,
    Led,
    Sync,
    Chroma,
    Profile,
    KindTab,
    Effect,
    Slot,
    Preset,
    AllSlots,
    Direction,
    NumberEdit,
    HexEdit,
};
using CMainCommandTable = CCommandTable<MainCommand>;
