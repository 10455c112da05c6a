// What the virtual modules are, read once per provider from the INI file named by
// %VDRAM_CONFIG%, else vdram.ini beside the DLL, else built-in defaults. Shared by the provider
// and its devices, so a device keeps working after its provider is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CVdramJournal.h"

class CVdramConfig {
public:
    CVdramConfig(std::vector<std::wstring> descriptions, std::wstring journalPath)
        : m_descriptions(std::move(descriptions)), m_journal(std::move(journalPath))
    {
    }

    // Null only when memory runs out.
    static std::shared_ptr<const CVdramConfig> Load();

    int ModuleCount() const { return static_cast<int>(m_descriptions.size()); }
    const std::wstring& Description(int module) const { return m_descriptions[module]; }
    const CVdramJournal& Journal() const { return m_journal; }

private:
    std::vector<std::wstring> m_descriptions;
    CVdramJournal m_journal;
};
