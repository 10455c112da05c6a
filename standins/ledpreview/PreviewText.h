// The lines the preview writes beside each module, from the model alone, so that they can be
// checked without a window. Plain ASCII. Free of <windows.h>.
#pragma once

#include <cstdint>
#include <string>

#include "CPreviewModel.h"

// "Color Cycle (effect 4), speed 2, direction 1, 8 LEDs, set 1.5 s ago", or that no effect was
// set yet; frames that come every few tens of milliseconds are called live frames.
std::string PreviewEffectText(const PreviewModule& module, int64_t nowMs);

// "animated: cycle 7.5 s, at 42 %, in step with the last phase", "steady", or empty before
// any effect.
std::string PreviewAnimationText(const PreviewModule& module, int64_t nowMs);

// "phase 1234 of effect 4, 0.3 s ago", or that no phase was sent yet.
std::string PreviewPhaseText(const PreviewModule& module, int64_t nowMs);

// How long ago `thenMs` was: tenths of seconds while short, whole seconds, then minutes.
// A stamp from the future (clocks of two processes) counts as now.
std::string PreviewAgeText(int64_t thenMs, int64_t nowMs);
