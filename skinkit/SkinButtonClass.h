// The window class of the kit's skinned push buttons: the platform's push button under a name
// of our own, without CS_PARENTDC. The platform's button draws with its parent's context; ours
// paint whole pictures and must not draw over their parent. A class of our own keeps that
// choice to our buttons: message boxes and dialogs go on using the platform's class as it is.
#pragma once

extern const wchar_t kSkinButtonClass[];

// Registers the class on first use; the name, or nullptr when it cannot be registered.
const wchar_t* SkinButtonClass();
