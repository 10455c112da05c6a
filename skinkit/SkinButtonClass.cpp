/*
 * Names the skinned push button class and registers it as a superclass of the platform's button.
 */
#include "SkinButtonClass.h"

#include <windows.h>

#include "CControlBase.h"

const wchar_t kSkinButtonClass[] = L"LumoraSkinButton";

const wchar_t* SkinButtonClass()
{
    return CControlBase::RegisterSuperclass(L"BUTTON", kSkinButtonClass, CS_PARENTDC);
}
