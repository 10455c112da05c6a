// A fresh folder below the system's temporary folder, removed with its content at the end.
// Named at random: several builds may run their tests at the same time.
#pragma once

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class CTempFolder {
public:
    explicit CTempFolder(const char* prefix)
    {
        std::random_device device;
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::string name = std::string("lumora-") + prefix + "-" + std::to_string(device()) +
                                 "-" + std::to_string(tick);
        m_Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_Path);
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::wstring File(const std::string& name) const { return (m_Path / name).wstring(); }

private:
    std::filesystem::path m_Path;
};
