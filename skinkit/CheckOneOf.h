// Checking one control of a group (profile buttons, tabs, effects, colour slots, presets):
// the one is checked, every other control of the group is unchecked.
#pragma once

#include <windows.h>

// Checks `controls[index]` and unchecks the others; an index outside [0, count) unchecks all.
template <typename Control>
void CheckOnly(Control* controls, int count, int index)
{
    for (int i = 0; i < count; ++i)
        controls[i].SetChecked(i == index ? 1 : 0);
}

// The index of the first control whose window is `hControl`, checked as CheckOnly does, and
// stored in `pIndex` when given; -1 and nothing changed when there is none.
template <typename Control>
int CheckOneOf(Control* controls, int count, HWND hControl, int* pIndex = nullptr)
{
    int found = -1;
    for (int i = 0; i < count && found < 0 && hControl != nullptr; ++i) {
        if (controls[i].Hwnd() == hControl)
            found = i;
    }
    if (found < 0)
        return -1;
    CheckOnly(controls, count, found);
    if (pIndex != nullptr)
        *pIndex = found;
    return found;
}
