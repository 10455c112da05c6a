// What the virtual DRAM modules were last told, rebuilt from the plug-in's call journal:
//   T P D SetEffect E N S R C0 .. C7
//   T P D SetEffectPhase E F
// The text arrives as it is read, in pieces of any size; a line counts once its end has
// arrived, so a line the plug-in is still writing is never half applied. Free of <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const int kPreviewColorSlots = 8;

struct PreviewModule {
    int Device = 0;  // D: the plug-in's device index

    bool HasEffect = false;  // a SetEffect has arrived
    int64_t EffectTimeMs = 0;
    // Between the last two SetEffect calls; -1 before the second. The live outputs (music
    // meter, Chroma, dark while those modes are on) resend the effect every 50 ms.
    int64_t EffectIntervalMs = -1;
    int32_t Effect = 0;
    int32_t LedCount = 0;
    int32_t Speed = 0;
    int32_t Direction = 0;
    uint32_t Colors[kPreviewColorSlots] = {};  // 0x00BBGGRR, as sent

    bool HasPhase = false;  // a SetEffectPhase has arrived
    int64_t PhaseTimeMs = 0;
    int32_t PhaseEffect = 0;
    int64_t Phase = 0;

    // The colour slot LED `led` shows. Static effects and the service's per-LED colours put
    // LED i into slot i; the call carries only eight slots, so longer modules repeat them.
    static int ColorSlotOfLed(int led);
    uint32_t LedColor(int led) const { return Colors[ColorSlotOfLed(led)]; }
};

class CPreviewModel {
public:
    void Feed(const char* data, size_t size);
    void Feed(const std::string& text) { Feed(text.data(), text.size()); }

    // Forgets everything: the journal was deleted or replaced.
    void Clear();

    // Every module that was named by a line, in device order.
    const std::vector<PreviewModule>& Modules() const { return m_modules; }
    int64_t AppliedLines() const { return m_appliedLines; }
    int64_t BadLines() const { return m_badLines; }

private:
    void TakeLine(std::string line);
    bool ApplyLine(const std::string& line);
    PreviewModule& ModuleFor(int device);

    std::vector<PreviewModule> m_modules;
    std::string m_partial;    // the unfinished last line
    bool m_overlong = false;  // the unfinished line is too long to be one of ours
    int64_t m_appliedLines = 0;
    int64_t m_badLines = 0;
};
