// The accessor over a store that only remembers texts: what the values mean is the accessor's.
#include "IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

// Keeps the texts in a map owned by the test, so each test can plant a text and inspect what was
// written. Section and key match exactly, with no trimming or case folding.
class CMemoryStore : public IIniStore {
public:
    explicit CMemoryStore(std::map<std::pair<std::wstring, std::wstring>, std::wstring>& texts)
        : m_Texts(texts)
    {
    }
    bool ReadText(const std::wstring& section, const std::wstring& key,
                  std::wstring& value) override
    {
        auto found = m_Texts.find({section, key});
        if (found == m_Texts.end())
            return false;
        value = found->second;
        return true;
    }
    bool WriteText(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override
    {
        // Set by a test to make every write fail, which checks that the accessor passes the
        // failure on.
        if (m_bReadOnly)
            return false;
        m_Texts[{section, key}] = value;
        return true;
    }
    bool m_bReadOnly = false;

private:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring>& m_Texts;
};

class IniFileTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves into IniFile, so tests can still reach the
    // store. m_Texts is declared before m_pFile and so outlives the store that refers to it.
    IniFileTest()
    {
        auto store = std::make_unique<CMemoryStore>(m_Texts);
        m_pStore = store.get();
        m_pFile = std::make_unique<IniFile>(std::move(store));
    }

    std::map<std::pair<std::wstring, std::wstring>, std::wstring> m_Texts;
    CMemoryStore* m_pStore;
    std::unique_ptr<IniFile> m_pFile;
};

TEST_F(IniFileTest, MissingIntegerGivesTheCallersDefault)
{
    // The default is returned only when the key is absent.
    EXPECT_EQ(m_pFile->GetInt(L"S", L"k", 7777), 7777);
    EXPECT_EQ(m_pFile->GetInt(L"S", L"k", -3), -3);
}

TEST_F(IniFileTest, PresentIntegerIsReadAsDecimalEvenWhenEmptyOrHex)
{
    const std::pair<const wchar_t*, int32_t> cases[] = {
        {L"12", 12}, {L"", 0}, {L"0x10", 0}, {L"-5", -5}, {L"3 apples", 3}};
    for (const auto& c : cases) {
        m_Texts[{L"S", L"k"}] = c.first;
        EXPECT_EQ(m_pFile->GetInt(L"S", L"k", 99), c.second) << "text " << c.first;
    }
}

TEST_F(IniFileTest, StructIsDecodedOnlyWhenWholeAndSound)
{
    uint8_t record[4] = {1, 2, 3, 4};
    EXPECT_FALSE(m_pFile->GetStruct(L"S", L"r", record, sizeof record));  // missing

    m_Texts[{L"S", L"r"}] = L"12AB00FFBD";  // checksum off by one
    EXPECT_FALSE(m_pFile->GetStruct(L"S", L"r", record, sizeof record));
    const uint8_t untouched[4] = {1, 2, 3, 4};
    // The rejected text left the record as it was.
    EXPECT_EQ(std::memcmp(record, untouched, sizeof record), 0);

    m_Texts[{L"S", L"r"}] = L"12ab00ffbc";
    EXPECT_TRUE(m_pFile->GetStruct(L"S", L"r", record, sizeof record));
    const uint8_t expected[4] = {0x12, 0xAB, 0x00, 0xFF};
    EXPECT_EQ(std::memcmp(record, expected, sizeof record), 0);
}

TEST_F(IniFileTest, WritesDecimalAndUpperCaseHexTexts)
{
    const uint8_t record[3] = {0x0A, 0xFF, 0x01};
    EXPECT_TRUE(m_pFile->WriteInt(L"S", L"i", -2147483647 - 1));
    EXPECT_TRUE(m_pFile->WriteStruct(L"S", L"r", record, sizeof record));
    EXPECT_EQ((m_Texts[{L"S", L"i"}]), L"-2147483648");
    // The three bytes 0A, FF and 01 sum to 0x10A, whose low byte 0A is the checksum at the end.
    EXPECT_EQ((m_Texts[{L"S", L"r"}]), L"0AFF010A");
}

TEST_F(IniFileTest, WriteFailureIsReported)
{
    m_pStore->m_bReadOnly = true;
    const uint8_t record[1] = {0};
    EXPECT_FALSE(m_pFile->WriteInt(L"S", L"i", 1));
    EXPECT_FALSE(m_pFile->WriteStruct(L"S", L"r", record, sizeof record));
}

}  // namespace
