// The settings file as a first start writes it, spelled out: the stored default records and
// every section, key and value in the stored order.
#pragma once

#include <string>

const char kDefaultEffectText[] =
    "01000000010000000800000000000000FF000000FFFF000000FF000000FFFF000000FF00FF00FF00FFFFFF"
    "007D007D000000000000000000F8";
const char kDefaultMusicText[] =
    "FF000000FFFF000000FF000000FFFF000000FF00FF00FF00FFFFFF007D007D000A000000000000000800000000"
    "00000000";

inline std::string DefaultFileText(int lanId)
{
    std::string text =
        "[Setting]\r\nShow_TrayIcon=1\r\nShow_OSD=1\r\nlan_id=" + std::to_string(lanId) +
        "\r\nled_sw=1\r\naudio_sw=0\r\nrazer_sw=1\r\nsync_sw=0\r\nCurrentProfile=0\r\n"
        "fMusicInfo=" +
        kDefaultMusicText + "\r\n";
    for (int p = 0; p < 4; ++p) {
        text += "[Profile" + std::to_string(p) + "Setting]\r\nSynchronize=1\r\nDevNum=2\r\n";
        for (int k = 0; k <= 16; ++k)
            text += "EffectInfo" + std::to_string(k) + "=" + kDefaultEffectText + "\r\n";
        text += "Synchronize_SSD=1\r\nDevNum_SSD=2\r\n";
        for (int k = 0; k <= 16; ++k)
            text += "EffectInfo_SSD" + std::to_string(k) + "=" + kDefaultEffectText + "\r\n";
    }
    return text;
}
