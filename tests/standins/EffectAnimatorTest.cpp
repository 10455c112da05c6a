#include "CEffectAnimator.h"
#include "CPreviewModel.h"
#include "EffectPatterns.h"
#include "PreviewText.h"
#include "SyncPeriods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int64_t kStart = 1700000000000;
const uint32_t kPalette[8] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF,
                              0x00804020, 0x00008080, 0x00102030, 0x00FF00FF};

PreviewModule Module(int32_t effect, int32_t speed, int32_t direction = 0, int32_t leds = 8)
{
    PreviewModule module;
    module.HasEffect = true;
    module.EffectTimeMs = kStart;
    module.Effect = effect;
    module.LedCount = leds;
    module.Speed = speed;
    module.Direction = direction;
    std::copy(kPalette, kPalette + 8, module.Colors);
    return module;
}

void SetPhase(PreviewModule& module, int64_t timeMs, int32_t effect, int64_t phase)
{
    module.HasPhase = true;
    module.PhaseTimeMs = timeMs;
    module.PhaseEffect = effect;
    module.Phase = phase;
}

uint32_t Color(int32_t effect, int32_t direction, int led, double cycles)
{
    EffectPicture picture;
    picture.Effect = effect;
    picture.LedCount = 8;
    picture.Direction = direction;
    picture.Colors = kPalette;
    return EffectLedColor(picture, led, cycles);
}

TEST(EffectAnimator, SpeedGivesThePhaseRateOfTheServiceAndA250TimesTCycle)
{
    const struct {
        int32_t Effect;
        int32_t Speed;
        int32_t Leds;
        double CycleMs;  // 250 * T, 0 for the steady effects
    } kCases[] =
        {
            {2, 0, 8, 7500},  {2, 2, 8, 12500},  {2, -2, 8, 2500},    {5, 0, 8, 3750},
            {7, 1, 8, 30000}, {255, 0, 8, 3750}, {12, 0, 8, 5781.25}, {12, 0, 5, 9250},
            {2, 7, 8, 7500},  // a speed outside the steps runs at speed 0, as the service's table
            {0, 2, 8, 0},     {1, 0, 8, 0},      {14, 0, 8, 0},       {99, 0, 8, 0},
        };
    for (const auto& c : kCases) {
        const CEffectAnimator animator(Module(c.Effect, c.Speed, 0, c.Leds));
        const std::string what = "effect " + std::to_string(c.Effect) + " speed " +
                                 std::to_string(c.Speed) + " LEDs " + std::to_string(c.Leds);
        EXPECT_NEAR(animator.CycleMs(), c.CycleMs, 1e-6) << what;
        const double rate = c.CycleMs > 0 ? CEffectAnimator::kPhasePerCycle / c.CycleMs : 0.0;
        EXPECT_NEAR(animator.PhasePerMs(), rate, 1e-9) << what;
    }
}

// The service sends elapsed * 30 / T once a second; the animation between its calls must land
// on the next one without a jump.
TEST(EffectAnimator, RunsOntoTheServicesNextPhaseWithoutAJump)
{
    for (int32_t speed = -2; speed <= 2; ++speed) {
        PreviewModule module = Module(9, speed);
        const int row = PeriodRow(9);
        SetPhase(module, kStart + 1000, 9, EffectPhase(1000, row, speed));
        const double before = CEffectAnimator(module).PhaseAt(kStart + 2000);
        EXPECT_NEAR(before, static_cast<double>(EffectPhase(2000, row, speed)), 1.0)
            << "speed " << speed;
        // Before the first phase it runs from the SetEffect at the same rate.
        module.HasPhase = false;
        EXPECT_NEAR(CEffectAnimator(module).PhaseAt(kStart + 1000),
                    static_cast<double>(EffectPhase(1000, row, speed)), 1.0);
    }
}

TEST(EffectAnimator, OnlyAPhaseOfTheRunningEffectSentAfterItCounts)
{
    const struct {
        const char* What;
        int64_t PhaseTime;
        int32_t PhaseEffect;
        double Expected;  // phase at kStart + 3000, effect 2 at speed 0: 1 unit per ms
    } kCases[] = {
        {"same effect, later", kStart + 2000, 2, 500000 + 1000},
        {"another effect", kStart + 2000, 5, 3000},
        {"before the SetEffect", kStart - 1, 2, 3000},
        {"at the SetEffect's millisecond", kStart, 2, 500000 + 3000},
        {"stamped in the future", kStart + 5000, 2, 500000},
    };
    for (const auto& c : kCases) {
        PreviewModule module = Module(2, 0);
        SetPhase(module, c.PhaseTime, c.PhaseEffect, 500000);
        EXPECT_DOUBLE_EQ(CEffectAnimator(module).PhaseAt(kStart + 3000), c.Expected) << c.What;
    }
}

// Modules set a few milliseconds apart differ a little until the service's phase puts both at
// the same place.
TEST(EffectAnimator, ModulesGivenTheSamePhaseShowTheSameFrame)
{
    for (int32_t effect : {2, 3, 5, 8, 9, 10, 11, 13, 255}) {
        PreviewModule first = Module(effect, 0, 1);
        PreviewModule second = Module(effect, 0, 1);
        second.EffectTimeMs = kStart + 37;
        SetPhase(first, kStart + 2000, effect, 123456);
        SetPhase(second, kStart + 2003, effect, 123456);
        std::vector<uint32_t> a;
        std::vector<uint32_t> b;
        for (int64_t t = kStart + 2003; t < kStart + 6000; t += 333) {
            CEffectAnimator(first).Frame(t, 8, a);
            CEffectAnimator(second).Frame(t + 3, 8, b);  // drawn a little later too
            EXPECT_EQ(a, b) << "effect " << effect << " at " << t - kStart;
        }
    }
}

TEST(EffectAnimator, NothingIsLitBeforeAnEffectIsSet)
{
    PreviewModule module;
    module.Colors[0] = 0x00FFFFFF;
    std::vector<uint32_t> colors = {7};
    CEffectAnimator(module).Frame(kStart, 3, colors);
    EXPECT_EQ(colors, std::vector<uint32_t>(3, 0u));
    CEffectAnimator(Module(1, 0)).Frame(kStart, 0, colors);
    EXPECT_TRUE(colors.empty());
    CEffectAnimator(Module(1, 0)).Frame(kStart, 10, colors);
    EXPECT_EQ(colors[9], kPalette[1]);  // ten LEDs: the slots repeat
}

TEST(EffectPatterns, PicturesAtKnownPointsOfTheCycle)
{
    const struct {
        int32_t Effect;
        int32_t Direction;
        int Led;
        double Cycles;
        uint32_t Expected;
    } kCases[] = {
        {0, 0, 3, 0.7, kPalette[3]},     // Solid and Static: the colours as sent
        {1, 0, 6, 12.3, kPalette[6]},    //
        {99, 0, 2, 0.5, kPalette[2]},    // unknown ids too
        {2, 0, 0, 0.0, 0x00000000},      // Breathing: dark at the start of a breath,
        {2, 0, 0, 0.25, 0x000000FF},     // full half-way through it,
        {2, 0, 1, 1.0 / 6, 0x0000BF00},  // 3/4 a third of the way (two breaths a cycle)
        {3, 0, 2, 0.0, kPalette[2]},     // Flash: on at the start of each of its 8 flashes,
        {3, 0, 2, 0.1, 0x00000000},      // off after 35 % of one
        {4, 0, 5, 0.0, 0x000000FF},      // Color Cycle: red, green, blue round the cycle
        {4, 0, 1, 1.0 / 3, 0x0000FF00},  //
        {4, 0, 2, 2.0 / 3, 0x00FF0000},  //
        {5, 0, 0, 0.0, 0x000000FF},      // Rainbow Wave: LED 0 red at the start
        {9, 0, 0, 0.0, kPalette[0]},     // Meteor: the head starts at LED 0 in its colour
        {9, 0, 1, 0.0, 0x00000000},      // nothing ahead of it
        {9, 1, 7, 0.0, kPalette[7]},     // reversed, it starts at the last LED
        {9, 1, 0, 0.0, 0x00000000},      //
        {10, 0, 3, 0.01, 0x004FFF00},    // Rainbow Chase: LEDs 0, 3, 6 lit in the first step
        {10, 0, 4, 0.01, 0x00000000},    //
        {10, 0, 4, 0.05, 0x00FFB300},    // then 1, 4, 7,
        {10, 1, 4, 0.05, 0x00000000},    // the other way round 6, 3, 0
        {10, 1, 3, 0.05, 0x00FFB300},    //
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Color(c.Effect, c.Direction, c.Led, c.Cycles), c.Expected)
            << "effect " << c.Effect << " direction " << c.Direction << " LED " << c.Led << " at "
            << c.Cycles;
    }
}

// A wave in direction 0 moves from LED 0 towards the last LED: what LED i shows now, LED i + 1
// shows one LED's time later. Direction 1 moves the other way.
TEST(EffectPatterns, WavesTravelTheWayTheDirectionSays)
{
    const double kRainbowLed = 1.0 / 8;  // the rainbow moves one module length a cycle
    for (double c : {0.0, 0.125, 0.5}) {
        for (int led = 0; led + 1 < 8; ++led) {
            EXPECT_EQ(Color(5, 0, led + 1, c + kRainbowLed), Color(5, 0, led, c)) << c;
            EXPECT_EQ(Color(5, 1, led, c + kRainbowLed), Color(5, 1, led + 1, c)) << c;
        }
    }
    // The meteor's head crosses 8 LEDs and its 3-LED tail four times a cycle.
    const double kMeteorLed = 1.0 / (4 * 11);
    for (double c : {0.01, 0.13, 0.37}) {
        for (int led = 0; led + 1 < 8; ++led) {
            EXPECT_EQ(Color(9, 0, led + 1, c + kMeteorLed) != 0, Color(9, 0, led, c) != 0) << c;
            EXPECT_EQ(Color(9, 1, led, c + kMeteorLed) != 0, Color(9, 1, led + 1, c) != 0) << c;
        }
    }
}

TEST(EffectPatterns, DemoShowsOneEffectACycleWithTheDefaultColours)
{
    const uint32_t kDefaultFirst = 0x000000FF;         // red, slot 0 of the default palette
    EXPECT_EQ(Color(255, 0, 0, 0.25), kDefaultFirst);  // Breathing at full
    EXPECT_EQ(Color(255, 0, 0, 1.0), kDefaultFirst);   // then Flash, on
    EXPECT_EQ(Color(255, 0, 0, 2.0), 0x000000FFu);     // Color Cycle, red
    EXPECT_EQ(Color(255, 0, 3, 12.25), Color(255, 0, 3, 0.25));   // and round again
    EXPECT_EQ(Color(255, 0, 3, -11.75), Color(255, 0, 3, 0.25));  // also backwards
}

TEST(EffectPatterns, RandomEffectsAreTheSameForTheSameInputsAndStayInTheirColours)
{
    for (int step = 0; step < 200; ++step) {
        const double c = step * 0.0137;
        for (int led = 0; led < 8; ++led) {
            EXPECT_EQ(Color(11, 0, led, c), Color(11, 1, led, c));
            const uint32_t fire = Color(11, 0, led, c);
            EXPECT_EQ(fire >> 16, 0u) << "fire has no blue";
            EXPECT_GT(fire & 0xFF, (fire >> 8) & 0xFF) << "fire is redder than it is green";
            const uint32_t twinkle = Color(13, 0, led, c);
            EXPECT_GE(twinkle & 0xFF, (twinkle >> 16) & 0xFF) << "twinkle is warm or white";
        }
    }
    // Huge and odd positions give a colour, not a crash.
    for (double c : {1e300, -1e300, 4.5e15})
        for (int32_t effect : {8, 10, 11, 13, 255})
            (void)Color(effect, 0, 3, c);
}

TEST(EffectPatterns, NamesAreTheEffectButtonsOfTheLayout)
{
    EXPECT_STREQ(EffectName(0), "Solid");
    EXPECT_STREQ(EffectName(2), "Breathing");
    EXPECT_STREQ(EffectName(13), "Twinkle");
    EXPECT_STREQ(EffectName(255), "Demo");
    EXPECT_STREQ(EffectName(14), "unknown");  // 14 travels as 255
    EXPECT_STREQ(EffectName(-1), "unknown");
}

TEST(PreviewText, SaysHowTheModuleIsAnimated)
{
    PreviewModule breathing = Module(2, 0);
    EXPECT_EQ(PreviewAnimationText(breathing, kStart + 1875),
              "animated: cycle 7.5 s, at 25 %, running since SetEffect (no phase yet)");
    SetPhase(breathing, kStart + 1000, 2, 15000);
    EXPECT_EQ(PreviewAnimationText(breathing, kStart + 1750),
              "animated: cycle 7.5 s, at 10 %, in step with the last phase");
    EXPECT_EQ(PreviewAnimationText(Module(7, 2), kStart),
              "animated: cycle 35 s, at 0 %, "
              "running since SetEffect (no phase yet)");
    EXPECT_EQ(PreviewAnimationText(Module(1, 0), kStart), "steady");
    EXPECT_EQ(PreviewAnimationText(PreviewModule(), kStart), "");
}

TEST(PreviewText, FramesResentQuicklyAreCalledLiveFrames)
{
    CPreviewModel model;
    const std::string colors =
        " 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000\n";
    model.Feed("1000 1 0 SetEffect 1 8 0 0" + colors);
    EXPECT_EQ(model.Modules()[0].EffectIntervalMs, -1);
    model.Feed("1050 1 0 SetEffect 1 8 0 0" + colors);
    EXPECT_EQ(PreviewEffectText(model.Modules()[0], 1100),
              "Static (effect 1), speed 0, direction 0, 8 LEDs, set 0.0 s ago, resent every 50 ms "
              "(live frames: music meter, Chroma or dark)");
    model.Feed("5050 1 0 SetEffect 2 8 0 0" + colors);
    EXPECT_EQ(PreviewEffectText(model.Modules()[0], 5050),
              "Breathing (effect 2), speed 0, direction 0, 8 LEDs, set 0.0 s ago");
}

}  // namespace
