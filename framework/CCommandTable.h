// Which command a control's WM_COMMAND stands for. All controls of a window may carry the
// same identifier, so the owner enters each control's window as it builds it: alone, or as a
// member of a family (profiles, tabs, effects) that passes its index on. A command that
// arrives is looked up by its sender.
#pragma once

#include <windows.h>

#include <vector>

template <typename Meaning>
class CCommandTable {
public:
    struct Entry {
        Meaning Command;
        int Index;
    };

    // A window entered again takes the new meaning.
    void Add(HWND hControl, Meaning command, int index = 0)
    {
        if (hControl == nullptr)
            return;
        for (Row& row : m_rows) {
            if (row.hControl == hControl) {
                row.Target = {command, index};
                return;
            }
        }
        m_rows.push_back(Row{hControl, {command, index}});
    }

    // None for a window that was never entered.
    const Entry* Find(HWND hControl) const
    {
        for (const Row& row : m_rows) {
            if (row.hControl == hControl && hControl != nullptr)
                return &row.Target;
        }
        return nullptr;
    }

private:
    struct Row {
        HWND hControl;  // not owned
        Entry Target;
    };
    std::vector<Row> m_rows;
};
