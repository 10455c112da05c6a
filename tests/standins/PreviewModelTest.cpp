/*
 * Tests how CPreviewModel turns journal text into one record per device, and how the preview text
 * helpers word those records. Each journal line holds a millisecond time stamp, a second number, a
 * device, a call name and that call's arguments. Feed accepts any slice of the text, holds an
 * unfinished line until its end arrives, and then either applies the line or counts it as bad.
 * Describe flattens the counts and every module into one string, so models fed the same text in
 * different pieces can be compared whole.
 */
#include "CPreviewModel.h"
#include "PreviewText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An effect of 4 on 8 LEDs at speed 2 and direction 1, then eight colours of eight hex digits
// each, ending in CRLF; the last colour is lowercase and must read as 0x00ABCDEF.
const char kEffectLine[] =
    "1700000000123 4242 1 SetEffect 4 8 2 1 000000FF 0000FF00 00FF0000 00FFFFFF 00000000 "
    "00808080 00123456 00abcdef\r\n";
// The phase 123456789012 is too large for 32 bits, so it checks that the phase is stored whole.
const char kPhaseLine[] = "1700000000456 4242 1 SetEffectPhase 4 123456789012\r\n";

// Everything the model knows, in one comparable text.
std::string Describe(const CPreviewModel& model)
{
    // The counts come first, so a split feed that loses or doubles a line shows a difference even
    // when the modules agree.
    std::string out = "applied " + std::to_string(model.AppliedLines()) + " bad " +
                      std::to_string(model.BadLines()) + "\n";
    for (const PreviewModule& m : model.Modules()) {
        out += "D" + std::to_string(m.Device);
        // Fields of a call that has not arrived are left out, so two models compare equal on what
        // they were told, not on default values.
        if (m.HasEffect) {
            out += " effect@" + std::to_string(m.EffectTimeMs) + " E" + std::to_string(m.Effect) +
                   " N" + std::to_string(m.LedCount) + " S" + std::to_string(m.Speed) + " R" +
                   std::to_string(m.Direction);
            for (uint32_t color : m.Colors)
                out += " " + std::to_string(color);
        }
        if (m.HasPhase)
            out += " phase@" + std::to_string(m.PhaseTimeMs) + " E" +
                   std::to_string(m.PhaseEffect) + " F" + std::to_string(m.Phase);
        out += "\n";
    }
    return out;
}

TEST(PreviewModel, SetEffectGivesTheModuleAllItsValues)
{
    CPreviewModel model;
    model.Feed(kEffectLine);
    ASSERT_EQ(model.Modules().size(), 1u);
    const PreviewModule& m = model.Modules()[0];
    EXPECT_EQ(m.Device, 1);
    EXPECT_TRUE(m.HasEffect);
    EXPECT_FALSE(m.HasPhase);
    // 1700000000123 is larger than 2^32, so time stamps need 64 bits as well.
    EXPECT_EQ(m.EffectTimeMs, 1700000000123);
    EXPECT_EQ(m.Effect, 4);
    EXPECT_EQ(m.LedCount, 8);
    EXPECT_EQ(m.Speed, 2);
    EXPECT_EQ(m.Direction, 1);
    const uint32_t expected[kPreviewColorSlots] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF,
                                                   0x00000000, 0x00808080, 0x00123456, 0x00ABCDEF};
    for (int slot = 0; slot < kPreviewColorSlots; ++slot)
        EXPECT_EQ(m.Colors[slot], expected[slot]) << "slot " << slot;
    EXPECT_EQ(model.AppliedLines(), 1);
    EXPECT_EQ(model.BadLines(), 0);
}

// The second SetEffect replaces every effect field, colours included (slot 7 becomes 8), and the
// phase -7 shows that phases are signed.
TEST(PreviewModel, PhaseKeepsTheEffectAndTheLatestCallOfEachKindWins)
{
    CPreviewModel model;
    model.Feed(std::string(kEffectLine) + kPhaseLine +
               "1700000001000 4242 1 SetEffect 9 5 0 0 00000001 00000002 00000003 00000004 "
               "00000005 00000006 00000007 00000008\n"
               "1700000002000 4242 1 SetEffectPhase 9 -7\n");
    ASSERT_EQ(model.Modules().size(), 1u);
    const PreviewModule& m = model.Modules()[0];
    EXPECT_EQ(m.Effect, 9);
    EXPECT_EQ(m.LedCount, 5);
    EXPECT_EQ(m.EffectTimeMs, 1700000001000);
    EXPECT_EQ(m.Colors[7], 8u);
    EXPECT_EQ(m.PhaseEffect, 9);
    EXPECT_EQ(m.Phase, -7);
    EXPECT_EQ(m.PhaseTimeMs, 1700000002000);
}

TEST(PreviewModel, ModulesAreKeptApartAndInDeviceOrder)
{
    CPreviewModel model;
    model.Feed("5 1 3 SetEffectPhase 1 30\n");
    model.Feed(kEffectLine);
    model.Feed("6 1 0 SetEffectPhase 1 10\n");
    // Device 3 arrived first but ends last, so Modules is sorted by device rather than by arrival,
    // and device 2, which had no call, gets no entry.
    ASSERT_EQ(model.Modules().size(), 3u);
    EXPECT_EQ(model.Modules()[0].Device, 0);
    EXPECT_EQ(model.Modules()[0].Phase, 10);
    EXPECT_EQ(model.Modules()[1].Device, 1);
    EXPECT_TRUE(model.Modules()[1].HasEffect);
    EXPECT_FALSE(model.Modules()[1].HasPhase);
    EXPECT_EQ(model.Modules()[2].Device, 3);
    EXPECT_FALSE(model.Modules()[2].HasEffect);
    EXPECT_EQ(model.Modules()[2].Phase, 30);
}

// The reader hands over whatever the file gained, which may end anywhere in a line.
TEST(PreviewModel, PiecesOfAnySizeGiveTheSameStateAsTheWhole)
{
    // Holds a CRLF line, a blank line, an LF-only line, one bad line and a repeated phase line;
    // the blank line counts neither way, which gives 4 applied and 1 bad.
    const std::string text = std::string(kEffectLine) + kPhaseLine + "\r\n" +
                             "7 1 2 SetEffect 1 8 0 0 00000000 00000000 00000000 00000000 "
                             "00000000 00000000 00000000 00000000\n" +
                             "garbage\r\n" + kPhaseLine;
    CPreviewModel whole;
    whole.Feed(text);
    const std::string expected = Describe(whole);
    ASSERT_EQ(whole.AppliedLines(), 4);
    ASSERT_EQ(whole.BadLines(), 1);

    // The cut runs from 0 to size inclusive, so an empty first or second piece is tried, and so is
    // a cut between \r and \n.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        CPreviewModel split;
        split.Feed(text.substr(0, cut));
        split.Feed(text.substr(cut));
        EXPECT_EQ(Describe(split), expected) << "cut at " << cut;
    }
    CPreviewModel bytes;
    for (char c : text)
        bytes.Feed(&c, 1);
    EXPECT_EQ(Describe(bytes), expected);
}

TEST(PreviewModel, ALineCountsOnlyOnceItsEndHasArrived)
{
    const std::string line = kPhaseLine;
    CPreviewModel model;
    // What remains ends in "\r", so a carriage return alone does not finish a line.
    model.Feed(line.substr(0, line.size() - 1));  // all but the "\n"
    EXPECT_TRUE(model.Modules().empty());
    EXPECT_EQ(model.AppliedLines() + model.BadLines(), 0);
    model.Feed("\n");
    ASSERT_EQ(model.Modules().size(), 1u);
    EXPECT_EQ(model.Modules()[0].Phase, 123456789012);
}

class PreviewModelBadLine : public ::testing::TestWithParam<const char*> {};

// A line changes nothing unless all of it is understood.
TEST_P(PreviewModelBadLine, IsCountedAndChangesNothing)
{
    CPreviewModel model;
    model.Feed(std::string(kEffectLine) + kPhaseLine);
    const std::string before = Describe(model);
    // The model is compared with a reference fed "x\n", so a rejected line may change nothing but
    // BadLines.
    model.Feed(std::string(GetParam()) + "\r\n");
    EXPECT_EQ(model.BadLines(), 1);
    EXPECT_EQ(model.AppliedLines(), 2);
    CPreviewModel reference;
    reference.Feed(std::string(kEffectLine) + kPhaseLine + "x\n");
    EXPECT_EQ(Describe(model), Describe(reference));
}

// Device 256 is rejected while device 0 works in a later test, so devices are read as 0 to 255;
// 2147483648 is one past the largest signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Lines, PreviewModelBadLine,
    ::testing::Values(
        "hello",                                   // not a call at all
        "9 1 1 SetColor 4 8 2 1 0 0 0 0 0 0 0 0",  // unknown call
        "9 1 1 SetEffect 4 8 2 1 00000001 00000002 00000003 00000004 00000005 00000006 "
        "00000007",  // seven colours
        "9 1 1 SetEffect 4 8 2 1 00000001 00000002 00000003 00000004 00000005 00000006 00000007 "
        "00000008 00000009",  // nine colours
        "9 1 1 SetEffect 4 8 2 1 0000001 00000002 00000003 00000004 00000005 00000006 00000007 "
        "00000008",  // seven digits
        "9 1 1 SetEffect 4 8 2 1 0000GG01 00000002 00000003 00000004 00000005 00000006 00000007 "
        "00000008",  // not hexadecimal
        "9 1 1 SetEffect 4 8 +2 1 00000001 00000002 00000003 00000004 00000005 00000006 00000007 "
        "00000008",  // a sign the plug-in never writes
        "9 1 1 SetEffect 2147483648 8 2 1 00000001 00000002 00000003 00000004 00000005 00000006 "
        "00000007 00000008",            // beyond 32 bits
        "9 1 -1 SetEffectPhase 4 5",    // no such device
        "9 1 256 SetEffectPhase 4 5",   // beyond what it makes
        "x9 1 1 SetEffectPhase 4 5",    // not a time stamp
        "-9 1 1 SetEffectPhase 4 5",    // before 1970
        "9 1 1 SetEffectPhase 4",       // no phase
        "9 1 1 SetEffectPhase 4 5 6",   // one too many
        "9 1 1 SetEffectPhase 4 5x"));  // trailing junk

// Lines holding only spaces and tabs are skipped without being counted.
TEST(PreviewModel, BlankLinesAreNeitherCallsNorErrors)
{
    CPreviewModel model;
    model.Feed("\n\r\n  \t\r\n");
    EXPECT_EQ(model.AppliedLines(), 0);
    EXPECT_EQ(model.BadLines(), 0);
}

TEST(PreviewModel, AnOverlongLineIsDroppedAsOneBadLine)
{
    CPreviewModel model;
    // Ten feeds of 3000 characters give 30000 characters with no line end; they become a single
    // bad line when the newline comes, and the phase line after them parses normally.
    const std::string junk(3000, 'x');
    for (int i = 0; i < 10; ++i)
        model.Feed(junk);
    model.Feed(std::string("\n") + kPhaseLine);
    EXPECT_EQ(model.BadLines(), 1);
    EXPECT_EQ(model.AppliedLines(), 1);
    EXPECT_EQ(model.Modules().size(), 1u);
}

TEST(PreviewModel, ClearForgetsModulesCountsAndTheUnfinishedLine)
{
    CPreviewModel model;
    // Clear drops the pending "9 1 2 SetEffectPh", so the later tail "ase 4 5" is read as a line
    // of its own and counted bad against the reset counts.
    model.Feed(std::string(kEffectLine) + "bad\n" + "9 1 2 SetEffectPh");
    model.Clear();
    model.Feed("ase 4 5\n");  // the rest of a line that belonged to the old journal
    EXPECT_TRUE(model.Modules().empty());
    EXPECT_EQ(model.AppliedLines(), 0);
    EXPECT_EQ(model.BadLines(), 1);
}

TEST(PreviewModule, LedsTakeTheColourSlotsInTurn)
{
    const struct {
        int Led;
        int Slot;
    } kCases[] = {{0, 0}, {5, 5}, {7, 7}, {8, 0}, {13, 5}, {23, 7}};
    PreviewModule module;
    for (int slot = 0; slot < kPreviewColorSlots; ++slot)
        module.Colors[slot] = 0x100u + static_cast<uint32_t>(slot);
    for (const auto& c : kCases) {
        EXPECT_EQ(PreviewModule::ColorSlotOfLed(c.Led), c.Slot) << "LED " << c.Led;
        EXPECT_EQ(module.LedColor(c.Led), 0x100u + static_cast<uint32_t>(c.Slot))
            << "LED " << c.Led;
    }
}

TEST(PreviewText, AgeIsInTenthsThenSecondsThenMinutes)
{
    const struct {
        int64_t AgeMs;
        const char* Text;
    } kCases[] = {{0, "0.0 s ago"},        {1234, "1.2 s ago"},   {9999, "9.9 s ago"},
                  {10000, "10 s ago"},     {119999, "119 s ago"}, {120000, "2 min ago"},
                  {3600000, "60 min ago"}, {-500, "0.0 s ago"}};
    const int64_t now = 1700000000000;
    for (const auto& c : kCases)
        EXPECT_EQ(PreviewAgeText(now - c.AgeMs, now), c.Text) << c.AgeMs;
}

TEST(PreviewText, SaysWhatTheModuleWasToldOrThatItWasNot)
{
    CPreviewModel model;
    // A phase set at 1000 ms and read at 3000 ms gives "2.0 s ago"; device 0 with effect 255 is
    // accepted.
    model.Feed("1000 1 0 SetEffectPhase 255 42\n");
    const PreviewModule& phaseOnly = model.Modules()[0];
    EXPECT_EQ(PreviewEffectText(phaseOnly, 3000), "no effect set yet");
    EXPECT_EQ(PreviewPhaseText(phaseOnly, 3000), "phase 42 of effect 255, 2.0 s ago");

    model.Feed(
        "1500 1 0 SetEffect 4 1 -2 1 00000000 00000000 00000000 00000000 00000000 "
        "00000000 00000000 00000000\n");
    // A speed of -2 is accepted, while "+2" was rejected above; a count of one gives the singular
    // "LED", and 3000 minus 1500 gives 1.5 s.
    EXPECT_EQ(PreviewEffectText(model.Modules()[0], 3000),
              "Color Cycle (effect 4), speed -2, direction 1, 1 LED, set 1.5 s ago");
    // After Clear, a module that has only an effect reports that no phase was sent.
    model.Clear();
    model.Feed(
        "1500 1 0 SetEffect 4 0 0 0 00000000 00000000 00000000 00000000 00000000 "
        "00000000 00000000 00000000\n");
    EXPECT_EQ(PreviewPhaseText(model.Modules()[0], 3000), "no phase sent yet");
}

}  // namespace
