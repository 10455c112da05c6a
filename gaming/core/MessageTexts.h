// The words of the window's message boxes: section "MESSAGE" of the language file, keyed by
// number as the other text sections are. Each has its English words for a language file
// that lacks the key.
#pragma once

enum class MessageText {
    SaveProfileQuestion = 1,  // before a profile switch drops unsaved changes
    SaveProfileCaption,
    SettingsNotSaved,       // the settings file could not be written
    ServiceNotStarted,      // hid.exe could not be started
    HueWheelShapeFailed,    // the hue wheel's window shape could not be made
    FailureCaption,         // caption of the failure boxes
};

const int kMessageTextCount = 6;

extern const wchar_t kMessageSection[];

// The key ("1" to "6") and the English words.
const wchar_t* MessageTextKey(MessageText text);
const wchar_t* MessageTextEnglish(MessageText text);
