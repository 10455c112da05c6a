/*
 * Maps each MessageText to its language-file key and English fallback through one table whose rows
 * follow the enum's order.
 */
#include "MessageTexts.h"

namespace {

struct MessageTextRow {
    const wchar_t* Key;
    const wchar_t* English;
};

// In the order of MessageText.
const MessageTextRow kRows[kMessageTextCount] = {
    {L"1", L"Save Profile?"},
    {L"2", L"Profile"},
    {L"3", L"The settings could not be saved. The lighting keeps the last saved settings."},
    {L"4", L"The lighting service (hid.exe) could not be started. The settings are saved and "
           L"take effect when it starts."},
    {L"5", L"The hue wheel could not be shaped."},
    {L"6", L"Lumora Lighting Control"},
};

const MessageTextRow& RowOf(MessageText text)
{
    // Enumerators start at 1, so subtracting the first gives the row: SaveProfileQuestion (1)
    // reads row 0 and FailureCaption (6) reads row 5.
    return kRows[static_cast<int>(text) - static_cast<int>(MessageText::SaveProfileQuestion)];
}

}  // namespace

const wchar_t kMessageSection[] = L"MESSAGE";

const wchar_t* MessageTextKey(MessageText text)
{
    return RowOf(text).Key;
}

const wchar_t* MessageTextEnglish(MessageText text)
{
    return RowOf(text).English;
}
