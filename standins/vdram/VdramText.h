// The texts the virtual DRAM modules produce: their description documents, the journal lines
// that other tools read, and the id lists of the configuration. Free of <windows.h>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VdramEffect {
    int32_t Id = 0;
    bool Synchronizable = false;
    bool CustomizedColor = false;
    bool SpeedSupported = false;
    bool DirectionSupported = false;
};

struct VdramModule {
    int32_t Type = 0;
    int Index = 0;  // discovery order, also the device id
    int LedCount = 0;
    std::vector<VdramEffect> Effects;
};

// The well-formed description document of one module.
std::string VdramDescriptionXml(const VdramModule& module);

// Comma list of signed decimal ids; blanks around ids are allowed, anything else is skipped.
std::vector<int32_t> ParseVdramIdList(const std::wstring& text);

// The ids 0..13 and 255 whose row of the effect parameter table has the flag set
// (255 stands for effect 14). `column` picks colours, speed or direction.
enum class VdramParam { Colors, Speed, Direction };
std::vector<int32_t> VdramDefaultIds(VdramParam column);
std::vector<int32_t> VdramDefaultEffectIds();

// One journal line each, with its "\n". `colors` may be null (then all zero).
std::string VdramSetEffectLine(uint64_t timeMs, uint32_t processId, int device, int32_t effectId,
                               int32_t ledCount, int32_t speed, int32_t direction,
                               const uint32_t* colors);
std::string VdramSetEffectPhaseLine(uint64_t timeMs, uint32_t processId, int device,
                                    int32_t effectId, int64_t phase);
