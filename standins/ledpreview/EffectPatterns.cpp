#include "EffectPatterns.h"

#include <algorithm>
#include <cmath>

#include "CPreviewModel.h"
#include "ColorConvert.h"
#include "LightingModel.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kLargestStep = 1e18;  // step numbers stay well inside int64_t

// How often a quick effect repeats its pattern within one animation cycle (CEffectAnimator:
// 250 * T ms): breathing 2 breaths, flash 8 flashes, and so on.
const int kBreaths = 2;
const int kFlashes = 8;
const double kFlashOnPart = 0.35;
const int kPulses = 4;
const int kHeartbeats = 16;
const int kStarSteps = 24;
const int kMeteorRuns = 4;
const double kMeteorTail = 3.0;  // LEDs
const int kChaseSteps = 24;
const int kChaseSpacing = 3;  // every third LED is lit
const int kFireSteps = 48;
const int kTwinkleSteps = 32;
// The demo shows effects 2 to 13, one per cycle.
const int32_t kDemoFirst = 2;
const int32_t kDemoCount = 12;

const char* const kNames[kEffectIdCount] = {
    "Solid",         "Static",         "Breathing", "Flash",     "Color Cycle",
    "Rainbow Wave",  "Spectrum Pulse", "Heartbeat", "Starlight", "Meteor",
    "Rainbow Chase", "Fire",           "Aurora",    "Twinkle",   "Demo",
};

double Frac(double x)
{
    if (!std::isfinite(x))
        return 0.0;
    return x - std::floor(x);
}

// Which of `perCycle` equal steps of a cycle `cycles` is in, counted from the start.
int64_t StepOf(double cycles, int perCycle)
{
    const double step = std::floor(cycles * perCycle);
    if (!std::isfinite(step))
        return 0;
    return static_cast<int64_t>(std::max(-kLargestStep, std::min(kLargestStep, step)));
}

// A well-mixed number from an LED and a step: the sparks of the random effects.
uint32_t Hash(int led, int64_t step)
{
    uint64_t x = static_cast<uint64_t>(step) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(led);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return static_cast<uint32_t>(x);
}

double Unit(uint32_t hash)
{
    return hash / 4294967296.0;
}

uint32_t Channel(double value)
{
    return static_cast<uint32_t>(std::max(0.0, std::min(255.0, value)) + 0.5);
}

uint32_t Pack(double red, double green, double blue)
{
    return Channel(red) | (Channel(green) << 8) | (Channel(blue) << 16);
}

uint32_t Scale(uint32_t color, double factor)
{
    factor = std::max(0.0, std::min(1.0, factor));
    return Pack((color & 0xFF) * factor, ((color >> 8) & 0xFF) * factor,
                ((color >> 16) & 0xFF) * factor);
}

uint32_t Mix(uint32_t from, uint32_t to, double amount)
{
    amount = std::max(0.0, std::min(1.0, amount));
    double channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        const int shift = 8 * c;
        channels[c] = ((from >> shift) & 0xFF) * (1.0 - amount) + ((to >> shift) & 0xFF) * amount;
    }
    return Pack(channels[0], channels[1], channels[2]);
}

// A fully saturated colour; `turns` 0..1 goes once round the colour wheel from red.
uint32_t Hue(double turns, double brightness = 1.0)
{
    const RgbColor rgb = HsvToRgb(static_cast<float>(Frac(turns) * 360.0), 1.0f, 255.0f);
    return Scale(Pack(rgb.Red, rgb.Green, rgb.Blue), brightness);
}

// 0 outside [start, start + width), a half sine wave inside.
double Bump(double s, double start, double width)
{
    if (s < start || s >= start + width)
        return 0.0;
    return std::sin(kPi * (s - start) / width);
}

double SmoothStep(double s)
{
    return s * s * (3.0 - 2.0 * s);
}

}  // namespace

const char* EffectName(int32_t deviceEffect)
{
    if (deviceEffect == kLastEffectDeviceId)
        return kNames[kLastEffectId];
    if (deviceEffect < 0 || deviceEffect >= kLastEffectId)
        return "unknown";
    return kNames[deviceEffect];
}

bool EffectMoves(int32_t deviceEffect)
{
    return deviceEffect == kLastEffectDeviceId ||
           (deviceEffect >= 2 && deviceEffect < kLastEffectId);
}

uint32_t EffectLedColor(const EffectPicture& picture, int led, double cycles)
{
    const int n = std::max(picture.LedCount, 1);
    // The place along the direction of travel: direction 0 runs from LED 0 to the last.
    const int along = picture.Direction == 0 ? led : n - 1 - led;
    const double f = Frac(cycles);
    const uint32_t own = picture.Colors != nullptr
                             ? picture.Colors[PreviewModule::ColorSlotOfLed(led)] & 0x00FFFFFF
                             : 0;

    switch (picture.Effect) {
        case 2:  // Breathing
            return Scale(own, 0.5 - 0.5 * std::cos(2.0 * kPi * kBreaths * f));
        case 3:  // Flash
            return Frac(kFlashes * f) < kFlashOnPart ? own : 0;
        case 4:  // Color Cycle: the whole module goes round the colour wheel
            return Hue(f);
        case 5:  // Rainbow Wave: a rainbow along the module, moving one module length a cycle
            return Hue(f - static_cast<double>(along) / n);
        case 6: {  // Spectrum Pulse
            const double s = std::sin(kPi * kPulses * f);
            return Hue(f, s * s);
        }
        case 7: {  // Heartbeat: a beat and a weaker second one
            const double s = Frac(kHeartbeats * f);
            return Scale(own, Bump(s, 0.0, 0.12) + 0.7 * Bump(s, 0.18, 0.14));
        }
        case 8: {  // Starlight: stars of random colours light up and fade on a dark sky
            const uint32_t star = Hash(led, StepOf(cycles, kStarSteps));
            if (star % 3 != 0)
                return Pack(0, 0, 20);
            return Hue(Unit(star), Bump(Frac(cycles * kStarSteps), 0.0, 1.0));
        }
        case 9: {  // Meteor: a head in the LEDs' colours with a fading tail
            const double head = Frac(kMeteorRuns * f) * (n + kMeteorTail);
            const double behind = head - along;
            return behind >= 0.0 && behind < kMeteorTail ? Scale(own, 1.0 - behind / kMeteorTail)
                                                         : 0;
        }
        case 10: {  // Rainbow Chase: every third LED lit, stepping along
            const int64_t step = StepOf(cycles, kChaseSteps);
            const int64_t gap = ((along - step) % kChaseSpacing + kChaseSpacing) % kChaseSpacing;
            return gap == 0 ? Hue(static_cast<double>(along) / n + f) : 0;
        }
        case 11: {  // Fire: each LED's heat flickers from dark red to orange
            const int64_t step = StepOf(cycles, kFireSteps);
            const double from = Unit(Hash(led, step));
            const double to = Unit(Hash(led, step + 1));
            const double heat =
                0.3 + 0.7 * (from + (to - from) * SmoothStep(Frac(cycles * kFireSteps)));
            return Pack(255.0 * heat * 1.4, 255.0 * 0.75 * (heat * 1.4 - 0.55), 0);
        }
        case 12: {  // Aurora: greens, blues and violets drifting along the module
            const double x = static_cast<double>(led) / n;
            const double degrees = 100.0 + 90.0 * (1.0 + std::sin(2.0 * kPi * (f + x / 2.0)));
            return Hue(degrees / 360.0, 0.55 + 0.45 * std::sin(2.0 * kPi * (2.0 * f - x)));
        }
        case 13: {  // Twinkle: dim warm white with white sparks
            const uint32_t base = Pack(40, 32, 20);
            if (Hash(led, StepOf(cycles, kTwinkleSteps)) % 4 != 0)
                return base;
            return Mix(base, 0x00FFFFFF, Bump(Frac(cycles * kTwinkleSteps), 0.0, 1.0));
        }
        case kLastEffectDeviceId: {  // Demo: effects 2 to 13 in turn, one a cycle
            EffectPicture shown = picture;
            shown.Effect =
                kDemoFirst +
                static_cast<int32_t>(((StepOf(cycles, 1) % kDemoCount) + kDemoCount) % kDemoCount);
            shown.Colors = DefaultPalette;
            return EffectLedColor(shown, led, cycles);
        }
        default:  // Solid, Static and ids we do not know: the colours as sent
            return own;
    }
}
