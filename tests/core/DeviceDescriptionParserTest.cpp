/*
 * Checks the reader that turns an XML device description into a DeviceDescription: a version, a
 * type and a list of device entries, each with a name, id, LED layout and effect capabilities. One
 * full document pins every field, a parameterised table pins how the type, the entries and the
 * first entry's size come out of odd documents, and a second table pins how numeric text is read.
 * Further tests cover capability lookup, the reset after a rejected document, the UTF-16 and
 * wide-string entry points that pass text on as UTF-8, and malformed bytes at the end of a text.
 */
#include "DeviceDescriptionParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Carries elements the test expects to leave no trace: the root's own name, vendor, and an other
// element between the led elements, which is why LedNames holds only L0 and L1. The first effect
// also has discrete_supported, levels and default, which are not checked.
const char kFullDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<root_name_is_not_examined>\n"
    "  <version>1.2.0</version>\n"
    "  <type>458752</type>\n"
    "  <vendor>ignored</vendor>\n"
    "  <device>\n"
    "    <name>DIMM A</name>\n"
    "    <id>3</id>\n"
    "    <layout>\n"
    "      <led_count>8</led_count>\n"
    "      <size><width>8</width><height>1</height></size>\n"
    "      <led_name><led>L0</led><other>x</other><led>L1</led></led_name>\n"
    "    </layout>\n"
    "    <supported_effect>\n"
    "      <effect>\n"
    "        <name>Static</name><id>1</id><synchronizable>0</synchronizable>\n"
    "        <customized_color>1</customized_color><speed_supported>0</speed_supported>\n"
    "        <direction_supported>0</direction_supported>\n"
    "        <discrete_supported>1</discrete_supported><levels>3</levels>\n"
    "        <default>1</default>\n"
    "      </effect>\n"
    "      <effect>\n"
    "        <name>Rainbow</name><id>9</id><synchronizable>1</synchronizable>\n"
    "        <customized_color>1</customized_color><speed_supported>1</speed_supported>\n"
    "        <direction_supported>1</direction_supported>\n"
    "      </effect>\n"
    "    </supported_effect>\n"
    "  </device>\n"
    "</root_name_is_not_examined>\n";

// Static and Rainbow differ in every capability flag except CustomizedColor, so a flag read from
// the wrong effect shows up as a mismatch.
TEST(DeviceDescriptionParser, ReadsEveryFieldOfADocument)
{
    DeviceDescription description;
    ASSERT_TRUE(ParseDeviceDescription(std::string(kFullDocument), description));
    EXPECT_EQ(description.Version, "1.2.0");
    EXPECT_TRUE(description.HasType);
    EXPECT_EQ(description.Type, kDramTypeValue);
    ASSERT_EQ(description.Devices.size(), 1u);

    const DeviceEntry& entry = description.Devices[0];
    EXPECT_EQ(entry.Name, "DIMM A");
    EXPECT_EQ(entry.Id, 3);
    EXPECT_EQ(entry.LedCount, 8);
    EXPECT_EQ(entry.Width, 8);
    EXPECT_EQ(entry.Height, 1);
    EXPECT_EQ(entry.LedNames, (std::vector<std::string>{"L0", "L1"}));
    ASSERT_EQ(entry.Effects.size(), 2u);
    EXPECT_EQ(entry.Effects[0].Name, "Static");
    EXPECT_EQ(entry.Effects[0].Id, 1);
    EXPECT_EQ(entry.Effects[0].Synchronizable, 0);
    EXPECT_EQ(entry.Effects[0].CustomizedColor, 1);
    EXPECT_EQ(entry.Effects[0].SpeedSupported, 0);
    EXPECT_EQ(entry.Effects[0].DirectionSupported, 0);
    EXPECT_EQ(entry.Effects[1].Name, "Rainbow");
    EXPECT_EQ(entry.Effects[1].Id, 9);
    EXPECT_EQ(entry.Effects[1].Synchronizable, 1);
    EXPECT_EQ(entry.Effects[1].CustomizedColor, 1);
    EXPECT_EQ(entry.Effects[1].SpeedSupported, 1);
    EXPECT_EQ(entry.Effects[1].DirectionSupported, 1);
    // LedCount() matches the only entry's led_count here; the table below shows it follows the
    // first entry when there are several.
    EXPECT_EQ(description.LedCount(), 8);
}

// What the rest of the system reads from a document: its type, its entries, the device's LED
// count (the first entry's) and that entry's size.
struct ShapeCase {
    const char* Label;
    const char* Document;
    int32_t Type;
    size_t Entries;
    int32_t LedCount;
    int32_t Width;
    int32_t Height;
};

// Lets gtest print a parameter by its label in failure messages instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const ShapeCase& shape)
{
    return out << shape.Label;
}

class DescriptionShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DescriptionShape, ReadsTypeEntriesAndFirstEntry)
{
    const ShapeCase& shape = GetParam();
    DeviceDescription description;
    ASSERT_TRUE(ParseDeviceDescription(std::string(shape.Document), description));
    EXPECT_TRUE(description.HasType);
    EXPECT_EQ(description.Type, shape.Type);
    ASSERT_EQ(description.Devices.size(), shape.Entries);
    EXPECT_EQ(description.LedCount(), shape.LedCount);
    // In these cases FirstEntry() is null exactly when there are no entries; with none, the lookup
    // for effect 1 is null too and the size checks are skipped.
    const DeviceEntry* first = description.FirstEntry();
    if (shape.Entries == 0) {
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(FindEffectCapability(description, 1), nullptr);
        return;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width, shape.Width);
    EXPECT_EQ(first->Height, shape.Height);
}

// Bounds a number saturates to when its text lies beyond the signed 32-bit range, as with the
// led_count of -4294967296 in the table.
const int32_t kMax = std::numeric_limits<int32_t>::max();
const int32_t kMin = std::numeric_limits<int32_t>::min();

// Each row gives a label, a document, the expected type, the entry count, the LED count, the width
// and the height. Reading a number stops at the first character that is not a digit, so
// "458752abc" still gives the value and "0x70000" gives 0 from its leading zero. A type inside an
// unknown element is not read, and only the first layout of an entry counts. A document cut off
// inside the second device still yields both entries, with LED count 3 from the first.
INSTANTIATE_TEST_SUITE_P(
    Documents, DescriptionShape,
    ::testing::Values(
        ShapeCase{"type after a blank", "<r><type> 458752</type><device/></r>", kDramTypeValue, 1,
                  0, 0, 0},
        ShapeCase{"type followed by letters", "<r><type>458752abc</type></r>", kDramTypeValue, 0, 0,
                  0, 0},
        ShapeCase{"hexadecimal type reads 0", "<r><type>0x70000</type></r>", 0, 0, 0, 0, 0},
        ShapeCase{"no type element",
                  "<r><device><layout><led_count>4</led_count></layout>"
                  "</device></r>",
                  0, 1, 4, 0, 0},
        ShapeCase{"type nested in an unknown element is not read",
                  "<r><info><type>458752</type></info></r>", 0, 0, 0, 0, 0},
        ShapeCase{"two layouts: only the first is read",
                  "<r><type>458752</type><device>"
                  "<layout><led_count>5</led_count><size><width>5</width><height>1</height>"
                  "</size></layout>"
                  "<layout><led_count>7</led_count><size><width>7</width><height>2</height>"
                  "</size></layout></device></r>",
                  kDramTypeValue, 1, 5, 5, 1},
        ShapeCase{"three devices: the first one's LED count is the device's",
                  "<r><type>458752</type>"
                  "<device><layout><led_count>4</led_count></layout></device>"
                  "<device><layout><led_count>6</led_count></layout></device>"
                  "<device><layout><led_count>8</led_count></layout></device></r>",
                  kDramTypeValue, 3, 4, 0, 0},
        ShapeCase{"height without width",
                  "<r><type>458752</type><device><layout><size><height>3</height></size>"
                  "</layout></device></r>",
                  kDramTypeValue, 1, 0, 0, 3},
        ShapeCase{"no device element: kept without LED count", "<r><type>458752</type></r>",
                  kDramTypeValue, 0, 0, 0, 0},
        ShapeCase{"elements without text count as missing",
                  "<r><type/><device><id/><layout><led_count></led_count><size><width/>"
                  "<height><!-- no text --></height></size></layout></device></r>",
                  0, 1, 0, 0, 0},
        ShapeCase{"numbers beyond 32 bits saturate",
                  "<r><type>99999999999999999999</type><device><layout>"
                  "<led_count>-4294967296</led_count><size><width>2147483648</width>"
                  "<height>-2147483649</height></size></layout></device></r>",
                  kMax, 1, kMin, kMax, kMin},
        ShapeCase{"a broken document is read as far as it was built",
                  "<r><type>458752</type><device><layout><led_count>3</led_count></layout>"
                  "</device><device><name>cut",
                  kDramTypeValue, 2, 3, 0, 0},
        ShapeCase{"an empty root element", "<r/>", 0, 0, 0, 0, 0}));

// Numbers are read as atoi reads them, except that they stop at the 32-bit limits.
struct NumberCase {
    const char* Text;
    int32_t Value;
};

class DescriptionNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DescriptionNumber, ReadsLikeAtoiAndSaturates)
{
    DeviceDescription description;
    // Each text is wrapped as the only type element, so Type shows exactly how it was read.
    const std::string document = std::string("<r><type>") + GetParam().Text + "</type></r>";
    ASSERT_TRUE(ParseDeviceDescription(document, description));
    EXPECT_EQ(description.Type, GetParam().Value) << "text \"" << GetParam().Text << '"';
}

// One sign and leading blanks are accepted, and reading stops at the first non-digit, so "12 34"
// and "1e3" give 12 and 1, while "- 5" and "--5" give 0. The XML reader resolves the character
// reference before the number is read, so "&#x34;2" gives 42. Leading zeros do not count against
// the limit, and anything past 2147483647 or below -2147483648 stops at that bound.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionNumber,
    ::testing::Values(NumberCase{"458752", 458752}, NumberCase{"\t\r\n 12", 12},
                      NumberCase{"-12", -12}, NumberCase{"+12", 12}, NumberCase{"12 34", 12},
                      NumberCase{"1e3", 1}, NumberCase{"abc", 0}, NumberCase{"- 5", 0},
                      NumberCase{"--5", 0}, NumberCase{"&#x34;2", 42},
                      NumberCase{"0000000000000000000000042", 42}, NumberCase{"2147483647", kMax},
                      NumberCase{"2147483648", kMax}, NumberCase{"-2147483648", kMin},
                      NumberCase{"-2147483649", kMin}, NumberCase{"184467440737095516170", kMax},
                      NumberCase{"-184467440737095516170", kMin}));

// The lookup returns the matching capability record from the first entry, so fields such as
// Synchronizable come from that same effect element. kLastEffectId finds the effect whose id
// element is 255.
TEST(DeviceDescriptionParser, FindsCapabilitiesByTheDeviceSideEffectId)
{
    DeviceDescription description;
    ASSERT_TRUE(ParseDeviceDescription(
        std::string("<r><type>458752</type><device><supported_effect>"
                    "<effect><name>Static</name><id>1</id></effect>"
                    "<effect><name>Off</name><id>255</id><synchronizable>1</synchronizable>"
                    "</effect></supported_effect></device>"
                    "<device><supported_effect><effect><id>2</id></effect></supported_effect>"
                    "</device></r>"),
        description));

    const EffectCapability* first = FindEffectCapability(description, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Static");
    const EffectCapability* last = FindEffectCapability(description, kLastEffectId);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name, "Off");
    EXPECT_EQ(last->Synchronizable, 1);
    // Effect 2 is offered by the second entry only, which does not speak for the device.
    EXPECT_EQ(FindEffectCapability(description, 2), nullptr);
}

class DescriptionWithoutElement : public ::testing::TestWithParam<const char*> {};

TEST_P(DescriptionWithoutElement, AnswersNoAndLeavesNothingBehind)
{
    DeviceDescription description;
    ASSERT_TRUE(ParseDeviceDescription(std::string(kFullDocument), description));
    // The full document is read first so that there is content to lose. None of these texts holds
    // a well-formed root element, and a false result must also clear the version, the type and the
    // entries.
    EXPECT_FALSE(ParseDeviceDescription(std::string(GetParam()), description));
    EXPECT_FALSE(description.HasType);
    EXPECT_EQ(description.Type, 0);
    EXPECT_TRUE(description.Version.empty());
    EXPECT_TRUE(description.Devices.empty());
    EXPECT_EQ(description.FirstEntry(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, DescriptionWithoutElement,
                         ::testing::Values("", "   \r\n", "458752", "not xml at all",
                                           "<!-- a comment only -->", "<?xml version=\"1.0\"?>",
                                           "\xEF\xBB\xBF", "</type>", "<", "<>458752</>"));

TEST(DeviceDescriptionParser, WideTextArrivesAsUtf8)
{
    const std::string expected = "Modul \xC3\x84 \xE5\x86\x85\xE5\xAD\x98";  // "Modul Ä 内存"
    const std::u16string document16 =
        u"<r><type>458752</type><device><name>Modul \u00C4 "
        u"\u5185\u5B58</name></device></r>";
    const std::wstring documentWide =
        L"<r><type>458752</type><device><name>Modul \u00C4 "
        L"\u5185\u5B58</name></device></r>";

    // The UTF-16 and wide overloads take the same document and must store the name as the UTF-8
    // bytes that the std::string overload would see directly.
    DeviceDescription from16;
    ASSERT_TRUE(ParseDeviceDescription(document16, from16));
    ASSERT_EQ(from16.Devices.size(), 1u);
    EXPECT_EQ(from16.Devices[0].Name, expected);
    EXPECT_EQ(from16.Type, kDramTypeValue);

    DeviceDescription fromWide;
    ASSERT_TRUE(ParseDeviceDescription(documentWide, fromWide));
    ASSERT_EQ(fromWide.Devices.size(), 1u);
    EXPECT_EQ(fromWide.Devices[0].Name, expected);
}

TEST(DeviceDescriptionParser, ConvertsSurrogatePairsAndReplacesBrokenUnits)
{
    // U+1F4A1 as a pair; a lone high, a lone low and a reversed pair each become U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(u"a\U0001F4A1b"),
              "a\xF0\x9F\x92\xA1"
              "b");
    const std::u16string broken = {u'a', 0xD83D, u'b', 0xDCA1, 0xDCA1, 0xD83D};
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16ToUtf8(broken),
              "a" + replacement + "b" + replacement + replacement + replacement);
    // A high surrogate with nothing after it is replaced as well, which leaves just the three
    // replacement bytes.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, 0xD800)), replacement);
    EXPECT_EQ(WideToUtf8(L"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
    // A code point beyond U+FFFF in a wide string converts to the same four bytes as in UTF-16,
    // whatever the width of wchar_t.
    EXPECT_EQ(WideToUtf8(L"x\U0001F4A1"), "x\xF0\x9F\x92\xA1");
}

}  // namespace

// A multi-byte lead byte at the very end made the XML reader step past the text's end.
TEST(DeviceDescriptionParser, MalformedEndStaysWithinTheText)
{
    // The bytes at the end of this text start multi-byte sequences that are never completed. The
    // results are not checked: the test asks only that both calls return, and that the last
    // document, cut inside its second element after a lone lead byte, leaves no first entry.
    const std::string text("<>\n<rt> \xE0\x8F\x8B\x86\x8F\x9A\xC1\xD4");
    DeviceDescription description;
    ParseDeviceDescription(text, description);
    ParseDeviceDescription(std::string("<a><b>\xF0"), description);
    EXPECT_EQ(description.FirstEntry(), nullptr);
}
