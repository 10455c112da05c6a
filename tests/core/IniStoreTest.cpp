// One table of file contents and operations, run against every store this build has: the
// portable one everywhere and, in the Windows builds (run under Wine), the platform one.
// The expected bytes are what the platform's profile functions produce.
#include "IniTextStore.h"
#include "TempFolder.h"

#ifdef _WIN32
#include "IniStoreWin32.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where a case's path points: a file that may or may not exist, a file inside a folder that is
// never created, or a folder standing where the file should be.
enum class Place { File, MissingFolder, Folder };

struct Image {
    Place Where;
    bool Exists;
    std::string Bytes;
};

// Takes the array length so that embedded NULs are kept; N - 1 drops only the literal's
// terminator.
template <size_t N>
Image File(const char (&bytes)[N])
{
    return Image{Place::File, true, std::string(bytes, N - 1)};
}

Image File(const std::string& bytes)
{
    return Image{Place::File, true, bytes};
}

const Image kNoFile{Place::File, false, {}};
const Image kNoFolder{Place::MissingFolder, false, {}};
const Image kFolder{Place::Folder, false, {}};

// Widens ASCII text to two bytes per character behind a byte-order mark, with the high byte zero;
// "a" becomes FF FE 61 00 little-endian or FE FF 00 61 big-endian.
std::string Utf16(const char* text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char* p = text; *p != 0; ++p) {
        bytes += bigEndian ? '\0' : *p;
        bytes += bigEndian ? *p : '\0';
    }
    return bytes;
}

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// The same bytes without the mark, for text appended after a marked start.
std::string Utf16NoMark(const char* text)
{
    return Utf16(text, false).substr(2);
}

// One store call and its expected outcome; for a read, Text is compared only when the key is
// present.
struct Op {
    bool IsWrite;
    std::wstring Section;
    std::wstring Key;
    std::wstring Text;  // written, or expected when read
    bool Result;        // write succeeded / key present
};

Op Reads(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    return Op{false, section, key, value, true};
}

// Text is empty but never compared, since the read is expected to report absence.
Op ReadsMissing(const std::wstring& section, const std::wstring& key)
{
    return Op{false, section, key, L"", false};
}

Op Writes(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    return Op{true, section, key, value, true};
}

Op WriteFails(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    return Op{true, section, key, value, false};
}

// The starting state of the path, the calls made on one store in order, and the expected state
// afterwards.
struct StoreCase {
    const char* Name;
    Image Before;
    std::vector<Op> Ops;
    Image After;
};

// Built by a function because each row holds strings and vectors; it is called anew for each
// backend.
std::vector<StoreCase> StoreCases()
{
    // A 5000-character value, checked to be read whole and to be kept byte for byte when another
    // key is added.
    const std::string hugeValue(5000, '7');
    const std::wstring hugeWide(5000, L'7');
    // Code units whose bytes hold NUL, LF and CR: U+5F00, U+4E0A, U+4E0D.
    const std::string wideText = Utf16("[TRAY_STRING]\r\n1=", false) +
                                 std::string("\x53\x62\x00\x5F", 4) + Utf16NoMark("\r\n2=") +
                                 std::string("\x0A\x4E\x0D\x4E", 4) + Utf16NoMark("\r\n");
    // A write appends a key after the last line of its section and a new section at the end of the
    // file, each line ending in CRLF, so d=4 lands after b=2 and before [P0]. The file is
    // rewritten only when a value changes. A rewrite drops blank lines and writes key lines and
    // headers in trimmed form, keeping comments, other lines and stored case. Characters that code
    // page 1252 cannot hold are written as '?', and broken UTF-8 reads as U+FFFD.
    return {
        {"new file: sections in order, CRLF, no blank lines",
         kNoFile,
         {ReadsMissing(L"Setting", L"a"), Writes(L"Setting", L"a", L"1"),
          Writes(L"Setting", L"b", L"2"), Writes(L"P0", L"c", L"3"),
          Writes(L"Setting", L"d", L"4")},
         File("[Setting]\r\na=1\r\nb=2\r\nd=4\r\n[P0]\r\nc=3\r\n")},
        {"missing folder: nothing is created",
         kNoFolder,
         {WriteFails(L"S", L"a", L"1"), ReadsMissing(L"S", L"a")},
         kNoFolder},
        {"a folder in place of the file",
         kFolder,
         {ReadsMissing(L"S", L"a"), WriteFails(L"S", L"a", L"1")},
         kFolder},
        {"empty file",
         File(""),
         {ReadsMissing(L"S", L"a"), Writes(L"S", L"a", L"1")},
         File("[S]\r\na=1\r\n")},
        {"no line end after the last line",
         File("[S]\r\na=1"),
         {Reads(L"S", L"a", L"1"), Writes(L"S", L"b", L"2"), Writes(L"T", L"c", L"3")},
         File("[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n")},
        {"keys join the end of their section; blank lines go",
         File("[S]\r\na=1\r\n\r\n[T]\r\nx=1\r\n\r\n"),
         {Writes(L"S", L"b", L"2"), Writes(L"T", L"y", L"2"), Writes(L"U", L"z", L"3")},
         File("[S]\r\na=1\r\nb=2\r\n[T]\r\nx=1\r\ny=2\r\n[U]\r\nz=3\r\n")},
        {"blanks around names and values",
         File("[S]\r\n  a  =  1  \r\n\tb\t=\t2\t\r\n"),
         {Reads(L"S", L"a", L"1"), Reads(L"S", L"b", L"2"), Writes(L"S", L"a", L"9")},
         File("[S]\r\na=9\r\nb=2\r\n")},
        {"an unchanged value leaves the file alone",
         File("[S]\r\n  a  =  1  \r\nb = 2\r\n"),
         {Writes(L"S", L"a", L"1"), Writes(L"S", L"b", L"  2")},
         File("[S]\r\n  a  =  1  \r\nb = 2\r\n")},
        {"names match without case and keep their stored case",
         File("[setting]\r\nLAN_ID=1\r\n"),
         {Reads(L"Setting", L"lan_id", L"1"), Writes(L"SETTING", L"Lan_Id", L"5"),
          Writes(L"SETTING", L"New", L"5")},
         File("[setting]\r\nLAN_ID=5\r\nNew=5\r\n")},
        {"requested names are trimmed",
         File("[S]\r\nk=1\r\n"),
         {Reads(L" S ", L"\tk ", L"1"), Writes(L" S ", L" k ", L"2")},
         File("[S]\r\nk=2\r\n")},
        {"repeated key: the first counts",
         File("[S]\r\na=1\r\na=2\r\n"),
         {Reads(L"S", L"a", L"1"), Writes(L"S", L"a", L"3")},
         File("[S]\r\na=3\r\na=2\r\n")},
        {"repeated section: only the first counts",
         File("[S]\r\na=1\r\n[T]\r\nt=1\r\n[S]\r\na=2\r\nb=5\r\n"),
         {Reads(L"S", L"a", L"1"), ReadsMissing(L"S", L"b"), Writes(L"S", L"a", L"3"),
          Writes(L"S", L"c", L"4")},
         File("[S]\r\na=3\r\nc=4\r\n[T]\r\nt=1\r\n[S]\r\na=2\r\nb=5\r\n")},
        {"LF and CR line ends become CRLF",
         File("[S]\na=1\rb=2\n"),
         {Reads(L"S", L"b", L"2"), Writes(L"S", L"a", L"3")},
         File("[S]\r\na=3\r\nb=2\r\n")},
        {"comments and lines without '=' are kept",
         File("; head\r\n[S]\r\n;c=1\r\na=1\r\njunk line\r\n# hash\r\n"),
         {Reads(L"S", L";c", L"1"), ReadsMissing(L"S", L"junk line"), Writes(L"S", L"b", L"3")},
         File("; head\r\n[S]\r\n;c=1\r\na=1\r\njunk line\r\n# hash\r\nb=3\r\n")},
        {"keys before any section; broken and trailing header text",
         File("x=1\r\n[S\r\na=1\r\n[T] junk\r\nb=2\r\n"),
         {Reads(L"", L"x", L"1"), ReadsMissing(L"S", L"a"), Reads(L"T", L"b", L"2"),
          Writes(L"S", L"c", L"3")},
         File("x=1\r\n[S\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nc=3\r\n")},
        {"matching quotes are stripped on reading",
         File("[S]\r\na=\"5\"\r\nb='6'\r\nc=\"7\r\nd=\"\r\ne=\"\"\r\nf='x\"\r\ng=b=c\r\n"),
         {Reads(L"S", L"a", L"5"), Reads(L"S", L"b", L"6"), Reads(L"S", L"c", L"\"7"),
          Reads(L"S", L"d", L"\""), Reads(L"S", L"e", L""), Reads(L"S", L"f", L"'x\""),
          Reads(L"S", L"g", L"b=c")},
         File("[S]\r\na=\"5\"\r\nb='6'\r\nc=\"7\r\nd=\"\r\ne=\"\"\r\nf='x\"\r\ng=b=c\r\n")},
        {"empty value, no '=', empty names",
         File("[S]\r\na=\r\nb\r\n=1\r\n=2\r\n"),
         {Reads(L"S", L"a", L""), ReadsMissing(L"S", L"b"), Reads(L"S", L"", L"1"),
          Writes(L"S", L"b", L"2")},
         File("[S]\r\na=\r\nb=2\r\n=1\r\n")},
        {"written values lose leading blanks; a rewrite trims the rest",
         File("[S]\r\n"),
         {Writes(L"S", L"a", L" \tx y "), Reads(L"S", L"a", L"x y"), Writes(L"S", L"b", L"   ")},
         File("[S]\r\na=x y\r\nb=\r\n")},
        {"huge line",
         File("[S]\r\na=" + hugeValue + "\r\n"),
         {Reads(L"S", L"a", hugeWide), Writes(L"S", L"b", L"1")},
         File("[S]\r\na=" + hugeValue + "\r\nb=1\r\n")},
        {"UTF-16LE with mark",
         File(Utf16("[Setting]\r\nlan_id=2\r\n", false)),
         {Reads(L"Setting", L"lan_id", L"2"), Writes(L"Setting", L"lan_id", L"3"),
          Writes(L"Setting", L"x", L"\u00E9\u4E2D")},
         File(Utf16("[Setting]\r\nlan_id=3\r\nx=", false) +
              std::string("\xE9\x00\x2D\x4E\r\x00\n\x00", 8))},
        {"UTF-16LE with mark: characters beyond Latin-1 survive reads and rewrites",
         File(wideText),
         {Reads(L"TRAY_STRING", L"1", L"\u6253\u5F00"),
          Reads(L"tray_string", L"2", L"\u4E0A\u4E0D"), Writes(L"TRAY_STRING", L"3", L"x")},
         File(wideText + Utf16NoMark("3=x\r\n"))},
        {"UTF-16BE with mark",
         File(Utf16("[S]\r\na=2\r\n", true)),
         {Reads(L"S", L"a", L"2"), Writes(L"S", L"b", L"3")},
         File(Utf16("[S]\r\na=2\r\nb=3\r\n", true))},
        {"UTF-16 without mark is read as single bytes",
         File(Utf16NoMark("[Setting]\r\nlan_id=2\r\n")),
         {ReadsMissing(L"Setting", L"lan_id"), Writes(L"Setting", L"x", L"1")},
         File("\r\n=\r\n\r\n\r\n[Setting]\r\nx=1\r\n")},
        {"UTF-8 with mark",
         File("\xEF\xBB\xBF[S]\r\na=\xC3\xA9\r\n"),
         {Reads(L"S", L"a", L"\u00E9"), Writes(L"S", L"b", L"\u20AC")},
         File("\xEF\xBB\xBF[S]\r\na=\xC3\xA9\r\nb=\xE2\x82\xAC\r\n")},
        {"malformed UTF-8",
         File("\xEF\xBB\xBF[S]\r\na=\x80\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xC3\r\n"
              "b=1\xE2\x82"),
         {Reads(L"S", L"a", std::wstring(11, L'\uFFFD')), Reads(L"S", L"b", L"1\uFFFD"),
          Writes(L"S", L"c", L"x")},
         File("\xEF\xBB\xBF[S]\r\na=" + Repeat("\xEF\xBF\xBD", 11) +
              "\r\nb=1\xEF\xBF\xBD\r\nc=x\r\n")},
        {"single-byte text is code page 1252",
         File("[S]\r\na=\x80\xE9\x81\r\n"),
         {Reads(L"S", L"a", L"\u20AC\u00E9\u0081"), Writes(L"S", L"b", L"\u20AC\u00E9\u4E2D")},
         File("[S]\r\na=\x80\xE9\x81\r\nb=\x80\xE9?\r\n")},
        {"a NUL ends its line's text",
         File("[S]\r\na=1\0b=2\r\nc=3\r\n[A\0B]\r\nk=1\r\n"),
         {Reads(L"S", L"a", L"1"), ReadsMissing(L"S", L"b"), Reads(L"S", L"c", L"3"),
          Reads(L"A", L"k", L"1"), Writes(L"S", L"d", L"4")},
         File("[S]\r\na=1\r\nc=3\r\nd=4\r\n[A]\r\nk=1\r\n")},
        {"^Z counts as a blank",
         File("[S]\x1A\r\n\x1A"
              "a=1\x1A\r\n"),
         {Reads(L"S", L"a", L"1"), Writes(L"S", L"b",
                                          L"\x1A"
                                          L"2")},
         File("[S]\r\na=1\r\nb=2\r\n")},
        {"sections without a name lose their header",
         File("[S]\r\na=1\r\n[]\r\nb=2\r\n[ ]\r\nc=3\r\n"),
         {ReadsMissing(L"S", L"b"), ReadsMissing(L"", L"b"), Writes(L"S", L"d", L"4")},
         File("[S]\r\na=1\r\nd=4\r\nb=2\r\nc=3\r\n")},
    };
}

// A named way to open a store on a path, so that the same table can run against each
// implementation.
struct Backend {
    const char* Name;
    std::function<std::unique_ptr<IIniStore>(const std::wstring&)> Create;
};

// gtest calls this to name the parameter in failure messages.
void PrintTo(const Backend& backend, std::ostream* os)
{
    *os << backend.Name;
}

// The portable store in every build, the platform store only on Windows.
std::vector<Backend> Backends()
{
    std::vector<Backend> backends = {
        {"portable",
         [](const std::wstring& path) { return std::make_unique<CIniTextStore>(path); }},
    };
#ifdef _WIN32
    backends.push_back({"platform", [](const std::wstring& path) {
                            return std::make_unique<CIniStoreWin32>(path);
                        }});
#endif
    return backends;
}

// Binary mode, so the bytes are compared exactly as they are on disk, CR included.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class IniStoreTable : public ::testing::TestWithParam<Backend> {};

TEST_P(IniStoreTable, BehavesAsThePlatform)
{
    const CTempFolder temp("ini");
    const fs::path& root = temp.Path();
    int index = 0;
    for (const StoreCase& c : StoreCases()) {
        SCOPED_TRACE(c.Name);
        // A file name of its own per case: the platform caches recently used files.
        const fs::path folder = c.Before.Where == Place::MissingFolder
                                    ? root / ("absent" + std::to_string(index))
                                    : root;
        const fs::path path = folder / ("case" + std::to_string(index++) + ".ini");
        // Puts a directory where the file would be, so the store finds a path it cannot open as a
        // file.
        if (c.Before.Where == Place::Folder)
            fs::create_directory(path);
        // Binary mode keeps the image's line ends and NULs as written.
        if (c.Before.Exists)
            std::ofstream(path, std::ios::binary) << c.Before.Bytes;

        // The store is opened only after the file is in place, and one store serves all of a
        // case's calls, so later reads see earlier writes.
        std::unique_ptr<IIniStore> store = GetParam().Create(path.wstring());
        for (size_t i = 0; i < c.Ops.size(); ++i) {
            const Op& op = c.Ops[i];
            SCOPED_TRACE("operation " + std::to_string(i));
            if (op.IsWrite) {
                EXPECT_EQ(store->WriteText(op.Section, op.Key, op.Text), op.Result);
                continue;
            }
            std::wstring value = L"<untouched>";
            const bool present = store->ReadText(op.Section, op.Key, value);
            EXPECT_EQ(present, op.Result);
            // The text is compared only when the key is both expected and found; a wrong presence
            // answer already fails on its own.
            if (present && op.Result) {
                EXPECT_TRUE(value == op.Text);
            }
        }

        switch (c.After.Where) {
            case Place::File:
                // A failed ASSERT returns from the test body, so the remaining cases are not run
                // after a missing or unexpected file.
                ASSERT_EQ(fs::is_regular_file(path), c.After.Exists);
                if (c.After.Exists) {
                    EXPECT_EQ(ReadBytes(path), c.After.Bytes);
                }
                break;
            case Place::MissingFolder:
                // A failed write must not have created the folder.
                EXPECT_FALSE(fs::exists(folder));
                break;
            case Place::Folder:
                EXPECT_TRUE(fs::is_directory(path));
                EXPECT_TRUE(fs::is_empty(path));
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, IniStoreTable, ::testing::ValuesIn(Backends()),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.Name);
                         });

#ifdef _WIN32
// Beyond the table: generated files full of the awkward parts, the same operations on both
// stores, the same answers and the same bytes.
std::string GeneratedFile(std::mt19937& random)
{
    // Appending a char pointer stops at its first NUL, so "k\0z=7" adds only k, "h=8\0" adds h=8,
    // and "[S]\0x" adds [S].
    static const char* const pieces[] = {"[S]",
                                         "[ s ]",
                                         "[T] tail",
                                         "[]",
                                         "[S",
                                         "[U]",
                                         "a=1",
                                         " A = 2 ",
                                         "b",
                                         "=3",
                                         ";c=4",
                                         "a=\"q\"",
                                         "b='r'",
                                         "c=\t5\t",
                                         "\x1A"
                                         "d=6",
                                         "e=\x80\xE9\x81",
                                         "f=x=y",
                                         "g=",
                                         "  ",
                                         "k\0z=7",
                                         "h=8\0",
                                         "[S]\0x",
                                         "i=\xEF\xBB\xBF"};
    // Includes a doubled line end that makes a blank line, and an empty end that joins the next
    // piece onto the same line.
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", ""};
    std::string text;
    // Zero to eleven lines, so empty files are generated too.
    const int lines = static_cast<int>(random() % 12);
    for (int i = 0; i < lines; ++i) {
        text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        text += ends[random() % (sizeof ends / sizeof ends[0])];
    }
    // Embedded NULs survive only as explicit characters.
    for (char& c : text) {
        if (c == '0' && random() % 4 == 0)
            c = '\0';
    }
    // One file in four gets a UTF-8 mark, one in four is widened to UTF-16LE with a mark, and half
    // stay single-byte text.
    switch (random() % 4) {
        case 0:
            text = "\xEF\xBB\xBF" + text;
            break;
        case 1: {
            std::string wide = "\xFF\xFE";
            for (char c : text) {
                wide += c;
                wide += random() % 16 == 0 ? '\xD8' : '\0';  // now and then a lone surrogate
            }
            text = wide;
            break;
        }
        default:
            break;
    }
    // The platform reads past the end of an odd-sized UTF-16 file: no answer to compare with.
    // (For the same reason no piece puts a byte-order mark where a rewrite could move it first.)
    const bool utf16 = text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') ||
                                            (text[0] == '\xFE' && text[1] == '\xFF'));
    // Only files that start with a UTF-16 mark are padded, to an even size.
    if (utf16 && text.size() % 2 != 0)
        text += '\0';
    return text;
}

TEST(IniStoreAgreement, GeneratedFilesGiveTheSameAnswersAndBytes)
{
    // Names and values with varied case, blanks, a comment marker, empty text and non-ASCII
    // characters. The moduli below are these arrays' lengths: 7, 9 and 7.
    static const wchar_t* const sections[] = {L"S", L"s", L" S ", L"T", L"U", L"", L"New"};
    static const wchar_t* const keys[] = {L"a", L"A", L"b", L" c", L";c", L"", L"d", L"k", L"zz"};
    static const wchar_t* const values[] = {L"1", L" 2",           L"x y ", L"\"q\"",
                                            L"",  L"\u00E9\u20AC", L"3"};
    const CTempFolder temp("agree");
    // A fixed seed makes every run generate the same files, so a failing trial can be repeated.
    std::mt19937 random(20240607);
    const int trials = 300;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::string before = GeneratedFile(random);
        // Each store gets its own file with identical bytes, so neither sees the other's writes
        // and the final bytes can be compared.
        const fs::path portablePath = temp.Path() / ("p" + std::to_string(trial) + ".ini");
        const fs::path platformPath = temp.Path() / ("w" + std::to_string(trial) + ".ini");
        std::ofstream(portablePath, std::ios::binary) << before;
        std::ofstream(platformPath, std::ios::binary) << before;
        CIniTextStore portable(portablePath.wstring());
        CIniStoreWin32 platform(platformPath.wstring());
        // One to four calls per trial, each a write or a read with even odds.
        const int ops = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < ops; ++i) {
            const std::wstring section = sections[random() % 7];
            const std::wstring key = keys[random() % 9];
            if (random() % 2 == 0) {
                const std::wstring value = values[random() % 7];
                EXPECT_EQ(portable.WriteText(section, key, value),
                          platform.WriteText(section, key, value));
            } else {
                std::wstring portableValue;
                std::wstring platformValue;
                EXPECT_EQ(portable.ReadText(section, key, portableValue),
                          platform.ReadText(section, key, platformValue));
                // Both values start empty, so a key that both stores report missing compares
                // equal.
                EXPECT_TRUE(portableValue == platformValue);
            }
        }
        // Prints the starting bytes on failure, since the trial number alone does not show the
        // generated file.
        EXPECT_EQ(ReadBytes(portablePath), ReadBytes(platformPath))
            << "from " << ::testing::PrintToString(before);
    }
}
#endif

// The image operations are what the file operations do in between reading and writing.
TEST(IniTextStoreImage, WriteReportsWhetherTheImageChanged)
{
    // The request matches the stored line, so nothing is rewritten and the blanks stay.
    std::string image = "[S]\r\n a = 1 \r\n";
    EXPECT_FALSE(CIniTextStore::WriteToImage(image, L"S", L"a", L"1"));
    EXPECT_EQ(image, "[S]\r\n a = 1 \r\n");
    // Section and key match without regard to case. The rewrite keeps the stored names, trims the
    // line and stores 2.
    EXPECT_TRUE(CIniTextStore::WriteToImage(image, L"s", L"A", L"2"));
    EXPECT_EQ(image, "[S]\r\na=2\r\n");
    std::wstring value;
    ASSERT_TRUE(CIniTextStore::ReadFromImage(image, L"S", L"a", value));
    EXPECT_EQ(value, L"2");
}

}  // namespace
