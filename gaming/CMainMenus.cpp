/*
 * Builds and shows the main window's two pop-up menus one message after they are asked for.
 * Request posts kMenuOpenRequest to the owner set by Attach, with the menu kind in the low word
 * and a number from m_requests in the high word. OnOpenRequest opens the menu only while
 * m_requests still serves that number. Open gathers the rows as text and id pairs, and OpenMenu
 * closes any menu shown, skins a CPngBtnMenu at the language's display scale and places it under
 * the button. Close hands the keyboard back to the opener and destroys the menu.
 */
#include "CMainMenus.h"

#include <algorithm>

#include "CControlBase.h"
#include "CSkinPictureSet.h"
#include "ConfigCommands.h"
#include "GamingGlobals.h"
#include "ModuleInstance.h"
#include "SkinMessages.h"
#include "SkinPictures.h"

namespace {
// The menu font's height at 100 %; OpenMenu scales it with ScaleEdge, as it does the row height.
const int kMenuFontHeight = 15;
}  // namespace

CMainMenus::CMainMenus(const CLanguageReader& language, const CConfigState& state)
    : m_language(language), m_state(state)
{
}

CMainMenus::~CMainMenus()
{
    // Destroys a menu window still shown, and hands the keyboard back to its button, before the
    // unique_ptr frees the menu object.
    Close();
}

void CMainMenus::Request(Kind kind, HWND hButton)
{
    // The number marks this request, so a later Request or a Close can overtake it; MAKEWPARAM
    // packs it into 16 bits beside the kind.
    const uint16_t number = m_requests.Request();
    ::PostMessageW(m_hOwner, kMenuOpenRequest, MAKEWPARAM(static_cast<WORD>(kind), number),
                   reinterpret_cast<LPARAM>(hButton));
}

void CMainMenus::OnOpenRequest(WPARAM wParam, LPARAM lParam)
{
    // A number that m_requests no longer serves opens nothing.
    if (!m_requests.Serve(HIWORD(wParam)))
        return;
    Open(static_cast<Kind>(LOWORD(wParam)), reinterpret_cast<HWND>(lParam));
}

void CMainMenus::Open(Kind kind, HWND hButton)
{
    std::vector<std::pair<std::wstring, int>> items;
    // Each language row's id is also the number of its text, so the id chosen is the text's
    // number.
    if (kind == kLanguageMenu) {
        for (int item = kFirstLanguageItem; item < kFirstLanguageItem + kLanguageCount; ++item)
            items.emplace_back(m_language.GetNumberedText(static_cast<uint32_t>(item)), item);
        // Language rows are 20 high, with text layout 1 and margin 0, both before scaling.
        OpenMenu(hButton, L"Len", 20, 1, 0, items);
        return;
    }
    items.emplace_back(m_language.GetNumberedText(kAllDevicesItem), kAllDevicesItem);
    // The device kind's name is the text numbered just after kAllDevicesItem, offset by the kind's
    // index.
    const std::wstring kindName =
        m_language.GetNumberedText(kAllDevicesItem + 1 + static_cast<uint32_t>(m_state.Kind()));
    // Rows are capped at kDevicesWithRecord: with 5 devices and a cap of 4, the rows are "all
    // devices" and then name+"1" to name+"4", with ids kAllDevicesItem+1 to +4.
    const int count = std::min(m_state.DeviceCount(m_state.Kind()), kDevicesWithRecord);
    for (int n = 1; n <= count; ++n)
        items.emplace_back(kindName + std::to_wstring(n), kAllDevicesItem + n);
    OpenMenu(hButton, L"Device", 24, 0, 5, items);
}

bool CMainMenus::HasFocus() const
{
    // A negative FocusedEntry means no row has the keyboard.
    return m_pOpen && m_pOpen->FocusedEntry() >= 0;
}

bool CMainMenus::Close()
{
    // Visibility is read before the window is destroyed, as the result depends on it.
    const bool shown = m_pOpen && ::IsWindowVisible(m_pOpen->Hwnd());
    // The keyboard goes back where it opened the menu from.
    if (HasFocus() && ::IsWindow(m_hOpener))
        ::SetFocus(m_hOpener);
    if (m_pOpen) {
        m_pOpen->DestroyWindow();
        m_pOpen.reset();
    }
    // The result comes from m_requests, given whether a menu was visible.
    return m_requests.Close(shown);
}

void CMainMenus::OpenMenu(HWND hButton, const wchar_t* kind, int rowHeight, int textAlign,
                          int textMargin, const std::vector<std::pair<std::wstring, int>>& items)
{
    // Closing first keeps at most one menu and drops any request still waiting.
    Close();
    RECT button = {};
    ::GetWindowRect(hButton, &button);
    auto menu = std::make_unique<CPngBtnMenu>(m_hOwner);
    const DisplayScale scale = m_language.Scale();
    const CSkinPictureSet pictures(g_ProgramFolder, scale);
    const std::wstring normal = pictures.FileOf(MenuFacePicture(kind, false));
    const std::wstring over = pictures.FileOf(MenuFacePicture(kind, true));
    // A highlighted row shows the over face; a disabled one the normal face.
    menu->SetMenuSkin(normal.c_str(), over.c_str(), over.c_str(), normal.c_str());
    menu->SetRowHeight(ScaleEdge(rowHeight, scale));
    menu->SetMenuFontHeight(ScaleEdge(kMenuFontHeight, scale));
    menu->SetScale(scale);
    menu->SetItemTextLayout(textAlign, textMargin);
    menu->SetMenuColors();
    menu->SetMenuOrigin(button.left, button.bottom);
    for (const auto& item : items)
        menu->AddMenuItem(item.first.c_str(), item.second, 0, true);
    // When Create fails, `menu` is freed on return; m_pOpen stays empty because Close reset it,
    // and m_hOpener keeps its old value.
    if (!menu->Create(ThisModuleInstance(), m_hOwner))
        return;
    menu->ShowMenu();
    m_pOpen = std::move(menu);
    // Close later returns the keyboard to this button.
    m_hOpener = hButton;
    // Opened from the keyboard: the keyboard goes on in the menu, at the chosen entry.
    const CWindowBase* opener = CControlBase::FromHandle(hButton);
    // Only a button that shows focus cues and holds the focus hands the keyboard on; a highlight
    // of -1 becomes row 0.
    if (opener != nullptr && opener->ShowsFocusCues() && ::GetFocus() == hButton)
        m_pOpen->FocusEntry(std::max(m_pOpen->Highlighted(), 0));
}
