#include "IniTextStore.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FileSystem.h"
#include "IniImage.h"
#include "Utf8Text.h"

namespace {

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct IniKey {
    std::wstring Name;
    bool HasValue;
    std::wstring Value;
};

struct IniSection {
    std::wstring Name;
    std::vector<IniKey> Keys;
};

}  // namespace

struct IniDocument {
    TextEncoding Encoding = TextEncoding::Ansi;
    std::vector<IniSection> Sections;  // the first one holds the keys before any header
};

namespace {

// Code page 1252, bytes 0x80..0x9F; the five unassigned bytes stand for themselves.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsIniSpace(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

wchar_t FoldCase(wchar_t c)
{
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<wchar_t>(c + 0x20);
    return c;
}

bool NamesEqual(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

// Natively a wide character may lie beyond the 16-bit range: store it as a surrogate pair.
std::wstring ToUtf16Units(const std::wstring& text)
{
    std::wstring units;
    for (wchar_t wc : text) {
        const uint32_t c = static_cast<uint32_t>(wc);
        if (c > 0xFFFF && c <= 0x10FFFF) {
            units += static_cast<wchar_t>(0xD800 | ((c - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 | ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<wchar_t>(c > 0xFFFF ? 0xFFFD : c);
        }
    }
    return units;
}

std::wstring UpToNul(const wchar_t* begin, const wchar_t* end)
{
    return std::wstring(begin, std::find(begin, end, L'\0'));
}

void Trim(const wchar_t*& begin, const wchar_t*& end)
{
    while (begin < end && IsIniSpace(*begin))
        ++begin;
    while (end > begin && IsIniSpace(end[-1]))
        --end;
}

// Malformed sequences become U+FFFD each: a refused sequence takes its lead byte and the
// continuation bytes accepted before the refusal; one cut off by the end of the file takes the
// rest.
void DecodeUtf8(const uint8_t* p, const uint8_t* end, std::wstring& text)
{
    while (p < end) {
        const uint8_t lead = *p++;
        if (lead < 0x80) {
            text += static_cast<wchar_t>(lead);
            continue;
        }
        const int extra = (lead >= 0xC2 && lead <= 0xDF)   ? 1
                          : (lead >= 0xE0 && lead <= 0xEF) ? 2
                          : (lead >= 0xF0 && lead <= 0xF4) ? 3
                                                           : 0;
        if (extra == 0) {
            text += static_cast<wchar_t>(0xFFFD);
            continue;
        }
        if (end - p < extra) {
            text += static_cast<wchar_t>(0xFFFD);
            break;
        }
        uint32_t c = lead & (0x3F >> extra);
        bool valid = true;
        for (int remaining = extra - 1; remaining >= 0; --remaining) {
            const uint32_t bits = static_cast<uint32_t>(*p ^ 0x80);
            const uint32_t next = (c << 6) | bits;
            if (bits >= 0x40 || (remaining == 1 && next >= (0x110000 >> 6))) {
                valid = false;
                break;
            }
            ++p;
            c = next;
            if ((remaining == 2 && c < 0x10) ||
                (remaining == 1 && (c < 0x20 || (c >= (0xD800 >> 6) && c <= (0xDFFF >> 6)))) ||
                (remaining == 0 && c < 0x80)) {
                valid = false;
                break;
            }
        }
        if (!valid) {
            text += static_cast<wchar_t>(0xFFFD);
        } else if (c < 0x10000) {
            text += static_cast<wchar_t>(c);
        } else {
            c -= 0x10000;
            text += static_cast<wchar_t>(0xD800 | (c >> 10));
            text += static_cast<wchar_t>(0xDC00 | (c & 0x3FF));
        }
    }
}

std::wstring DecodeImage(const std::string& image, TextEncoding& encoding)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(image.data());
    const uint8_t* end = p + image.size();
    std::wstring text;
    if (image.size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        encoding = TextEncoding::Utf8;
        DecodeUtf8(p + 3, end, text);
    } else if (image.size() >= 2 &&
               ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool bigEndian = p[0] == 0xFE;
        encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        // An odd last byte counts as a unit of its own.
        for (p += 2; p < end; p += 2) {
            const uint8_t first = p[0];
            const uint8_t second = p + 1 < end ? p[1] : 0;
            text += static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        }
    } else {
        encoding = TextEncoding::Ansi;
        for (; p < end; ++p)
            text += static_cast<wchar_t>(*p >= 0x80 && *p < 0xA0 ? kCp1252High[*p - 0x80] : *p);
    }
    return text;
}

char EncodeCp1252(wchar_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string EncodeImage(const std::wstring& text, TextEncoding encoding)
{
    std::string bytes;
    switch (encoding) {
        case TextEncoding::Ansi:
            for (wchar_t c : text)
                bytes += EncodeCp1252(c);
            break;
        case TextEncoding::Utf8:
            bytes = "\xEF\xBB\xBF";
            for (size_t i = 0; i < text.size(); ++i) {
                const uint32_t c = static_cast<uint32_t>(text[i]) & 0xFFFF;
                const bool high = c >= 0xD800 && c <= 0xDBFF;
                if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                    AppendUtf8(bytes, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
                    ++i;
                } else {
                    AppendUtf8(bytes, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
                }
            }
            break;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            const bool bigEndian = encoding == TextEncoding::Utf16Be;
            bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            for (wchar_t c : text) {
                const char low = static_cast<char>(c & 0xFF);
                const char high = static_cast<char>((c >> 8) & 0xFF);
                bytes += bigEndian ? high : low;
                bytes += bigEndian ? low : high;
            }
            break;
        }
    }
    return bytes;
}

IniDocument ParseImage(const std::string& image)
{
    IniDocument document;
    const std::wstring text = DecodeImage(image, document.Encoding);
    document.Sections.push_back(IniSection());
    // A line with an empty name right after a key with an empty name is dropped.
    bool afterUnnamedKey = false;
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p < end) {
        const wchar_t* lineBegin = p;
        while (p < end && *p != L'\n' && *p != L'\r')
            ++p;
        while (p < end && (*p == L'\n' || *p == L'\r'))
            ++p;
        const wchar_t* lineEnd = p;
        Trim(lineBegin, lineEnd);
        if (lineBegin == lineEnd)
            continue;
        if (*lineBegin == L'[') {
            const wchar_t* close = lineEnd;
            while (close > lineBegin && close[-1] != L']')
                --close;
            if (close > lineBegin) {
                const wchar_t* nameBegin = lineBegin + 1;
                const wchar_t* nameEnd = close - 1;
                Trim(nameBegin, nameEnd);
                document.Sections.push_back(IniSection{UpToNul(nameBegin, nameEnd), {}});
                afterUnnamedKey = false;
                continue;
            }
        }
        const wchar_t* nameEnd = std::find(lineBegin, lineEnd, L'=');
        const bool hasValue = nameEnd != lineEnd;
        const wchar_t* valueBegin = nameEnd;
        if (hasValue) {
            while (nameEnd > lineBegin && IsIniSpace(nameEnd[-1]))
                --nameEnd;
            ++valueBegin;
            while (valueBegin < lineEnd && IsIniSpace(*valueBegin))
                ++valueBegin;
        }
        std::vector<IniKey>& keys = document.Sections.back().Keys;
        if (nameEnd == lineBegin && !keys.empty() && afterUnnamedKey)
            continue;
        keys.push_back(IniKey{UpToNul(lineBegin, nameEnd), hasValue,
                              hasValue ? UpToNul(valueBegin, lineEnd) : std::wstring()});
        afterUnnamedKey = keys.back().Name.empty();
    }
    return document;
}

std::string SerializeDocument(const IniDocument& document)
{
    std::wstring text;
    for (const IniSection& section : document.Sections) {
        if (!section.Name.empty())
            text += L"[" + section.Name + L"]\r\n";
        for (const IniKey& key : section.Keys) {
            text += key.Name;
            if (key.HasValue)
                text += L"=" + key.Value;
            text += L"\r\n";
        }
    }
    return EncodeImage(text, document.Encoding);
}

// A requested name as the platform takes it: up to a NUL, compared without surrounding
// blanks, added with only the leading ones removed.
struct RequestedName {
    std::wstring Added;
    std::wstring Matched;
};

RequestedName TakeRequestedName(const std::wstring& name)
{
    const std::wstring text = ToUtf16Units(name.substr(0, name.find(L'\0')));
    const wchar_t* begin = text.data();
    const wchar_t* end = begin + text.size();
    while (begin < end && IsIniSpace(*begin))
        ++begin;
    const std::wstring added(begin, end);
    Trim(begin, end);
    return RequestedName{added, std::wstring(begin, end)};
}

IniKey* FindKey(IniDocument& document, const std::wstring& sectionName, const std::wstring& keyName,
                bool create)
{
    const RequestedName section = TakeRequestedName(sectionName);
    const RequestedName key = TakeRequestedName(keyName);
    for (IniSection& candidate : document.Sections) {
        if (!NamesEqual(candidate.Name, section.Matched))
            continue;
        for (IniKey& stored : candidate.Keys) {
            if (NamesEqual(stored.Name, key.Matched))
                return &stored;
        }
        if (!create)
            return nullptr;
        candidate.Keys.push_back(IniKey{key.Added, false, std::wstring()});
        return &candidate.Keys.back();
    }
    if (!create)
        return nullptr;
    document.Sections.push_back(
        IniSection{section.Added, {IniKey{key.Added, false, std::wstring()}}});
    return &document.Sections.back().Keys.back();
}

}  // namespace

CIniTextStore::CIniTextStore(const std::wstring& path) : m_strPath(path) {}

bool CIniTextStore::ReadText(const std::wstring& section, const std::wstring& key,
                             std::wstring& value)
{
    std::string image;
    if (ReadWholeFile(m_strPath, image) != FileReadResult::Read)
        return false;
    return ReadFromImage(image, section, key, value);
}

bool CIniTextStore::WriteText(const std::wstring& section, const std::wstring& key,
                              const std::wstring& value)
{
    std::string image;
    if (ReadWholeFile(m_strPath, image) == FileReadResult::Failed)
        return false;
    if (!WriteToImage(image, section, key, value))
        return true;
    return WriteWholeFile(m_strPath, image);
}

bool CIniTextStore::ReadFromImage(const std::string& image, const std::wstring& section,
                                  const std::wstring& key, std::wstring& value)
{
    return CIniImage(image).Read(section, key, value);
}

CIniImage::CIniImage() = default;
CIniImage::CIniImage(const std::string& image) : m_document(new IniDocument(ParseImage(image))) {}
CIniImage::~CIniImage() = default;
CIniImage::CIniImage(CIniImage&& other) noexcept = default;
CIniImage& CIniImage::operator=(CIniImage&& other) noexcept = default;

bool CIniImage::Read(const std::wstring& section, const std::wstring& key,
                     std::wstring& value) const
{
    if (!m_document)
        return false;
    // Never creating, the search leaves the document as it is.
    const IniKey* found = FindKey(*m_document, section, key, false);
    if (found == nullptr || !found->HasValue)
        return false;
    const std::wstring& stored = found->Value;
    const bool quoted = stored.size() >= 2 && (stored[0] == L'"' || stored[0] == L'\'') &&
                        stored.back() == stored[0];
    value = quoted ? stored.substr(1, stored.size() - 2) : stored;
    return true;
}

bool CIniTextStore::WriteToImage(std::string& image, const std::wstring& section,
                                 const std::wstring& key, const std::wstring& value)
{
    IniDocument document = ParseImage(image);
    IniKey* found = FindKey(document, section, key, true);
    const std::wstring units = ToUtf16Units(value);
    const wchar_t* begin = units.c_str();
    const wchar_t* end = begin + units.size();
    while (begin < end && IsIniSpace(*begin))
        ++begin;
    const std::wstring stored = UpToNul(begin, end);
    if (found->HasValue && found->Value == stored)
        return false;
    found->HasValue = true;
    found->Value = stored;
    image = SerializeDocument(document);
    return true;
}
