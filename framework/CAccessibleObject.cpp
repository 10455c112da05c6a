#include "CAccessibleObject.h"

namespace {

// The interface's identifier is taken with __uuidof throughout: the 64-bit import library of
// the accessibility library exports IID_IAccessible as a function stub, not as data.

// A disconnected object answers every question so.
const HRESULT kGone = RPC_E_DISCONNECTED;

// The accessibility library is loaded when a client first asks, not with the program: most
// users never run a screen reader, and the idle window stays as light as before.
typedef HRESULT(WINAPI* CreateStandardCall)(HWND, LONG, REFIID, void**);
typedef LRESULT(WINAPI* ResultFromObjectCall)(REFIID, WPARAM, LPUNKNOWN);

struct AccessibilityLibrary {
    CreateStandardCall CreateStandard = nullptr;
    ResultFromObjectCall ResultFromObject = nullptr;
};

const AccessibilityLibrary& Library()
{
    static const AccessibilityLibrary library = [] {
        AccessibilityLibrary found;
        // Kept for the life of the process: the objects handed out run its code.
        if (HMODULE module = ::LoadLibraryW(L"oleacc.dll")) {
            found.CreateStandard = reinterpret_cast<CreateStandardCall>(
                reinterpret_cast<void*>(::GetProcAddress(module, "CreateStdAccessibleObject")));
            found.ResultFromObject = reinterpret_cast<ResultFromObjectCall>(
                reinterpret_cast<void*>(::GetProcAddress(module, "LresultFromObject")));
        }
        return found;
    }();
    return library;
}

BSTR MakeText(const std::wstring& text)
{
    return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

CAccessibleObject::CAccessibleObject(CComRef<IAccessible> standard, CAccessibleFacts& facts)
    : m_standard(std::move(standard)), m_facts(&facts)
{
}

LRESULT CAccessibleObject::Answer(HWND hWnd, WPARAM wParam, LPARAM lParam,
                                  CAccessibleFacts& facts, CComRef<CAccessibleObject>& object)
{
    const AccessibilityLibrary& library = Library();
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || library.CreateStandard == nullptr ||
        library.ResultFromObject == nullptr)
        return 0;
    if (!object) {
        CComRef<IAccessible> standard;
        if (FAILED(library.CreateStandard(hWnd, OBJID_CLIENT, __uuidof(IAccessible),
                                          standard.ReceiveVoid())))
            return 0;
        object = CComRef<CAccessibleObject>::Adopt(
            new CAccessibleObject(std::move(standard), facts));
    }
    return library.ResultFromObject(__uuidof(IAccessible), wParam, object.Get());
}

void CAccessibleObject::Disconnect()
{
    m_facts = nullptr;
    m_standard.Reset();
}

bool CAccessibleObject::IsSelf(const VARIANT& child) const
{
    return m_facts != nullptr && child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT CAccessibleObject::QueryInterface(REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
        *ppv = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CAccessibleObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

ULONG CAccessibleObject::Release()
{
    const LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT CAccessibleObject::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                  UINT*)
{
    return E_NOTIMPL;
}

// The questions the control answers itself.

HRESULT CAccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    if (!m_standard)
        return kGone;
    if (!IsSelf(child))
        return m_standard->get_accName(child, name);
    *name = MakeText(m_facts->AccessibleName());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CAccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    if (!m_standard)
        return kGone;
    if (!IsSelf(child))
        return m_standard->get_accValue(child, value);
    const std::wstring text = m_facts->AccessibleValue();
    if (text.empty())
        return DISP_E_MEMBERNOTFOUND;
    *value = MakeText(text);
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CAccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    ::VariantInit(role);
    if (!m_standard)
        return kGone;
    if (!IsSelf(child))
        return m_standard->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = m_facts->AccessibleRole();
    return S_OK;
}

HRESULT CAccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_POINTER;
    ::VariantInit(state);
    if (!m_standard)
        return kGone;
    const HRESULT standard = m_standard->get_accState(child, state);
    if (!IsSelf(child))
        return standard;
    const long own = state->vt == VT_I4 ? state->lVal : 0;
    ::VariantClear(state);
    state->vt = VT_I4;
    state->lVal = own | m_facts->AccessibleState();
    return S_OK;
}

// The rest, from the standard object.

HRESULT CAccessibleObject::get_accParent(IDispatch** parent)
{
    return m_standard ? m_standard->get_accParent(parent) : kGone;
}

HRESULT CAccessibleObject::get_accChildCount(long* count)
{
    return m_standard ? m_standard->get_accChildCount(count) : kGone;
}

HRESULT CAccessibleObject::get_accChild(VARIANT child, IDispatch** dispatch)
{
    return m_standard ? m_standard->get_accChild(child, dispatch) : kGone;
}

HRESULT CAccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    return m_standard ? m_standard->get_accDescription(child, description) : kGone;
}

HRESULT CAccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    return m_standard ? m_standard->get_accHelp(child, help) : kGone;
}

HRESULT CAccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return m_standard ? m_standard->get_accHelpTopic(file, child, topic) : kGone;
}

HRESULT CAccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return m_standard ? m_standard->get_accKeyboardShortcut(child, shortcut) : kGone;
}

HRESULT CAccessibleObject::get_accFocus(VARIANT* focus)
{
    return m_standard ? m_standard->get_accFocus(focus) : kGone;
}

HRESULT CAccessibleObject::get_accSelection(VARIANT* selection)
{
    return m_standard ? m_standard->get_accSelection(selection) : kGone;
}

HRESULT CAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return m_standard ? m_standard->get_accDefaultAction(child, action) : kGone;
}

HRESULT CAccessibleObject::accSelect(long flags, VARIANT child)
{
    return m_standard ? m_standard->accSelect(flags, child) : kGone;
}

HRESULT CAccessibleObject::accLocation(long* left, long* top, long* width, long* height,
                                       VARIANT child)
{
    return m_standard ? m_standard->accLocation(left, top, width, height, child) : kGone;
}

HRESULT CAccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return m_standard ? m_standard->accNavigate(direction, start, end) : kGone;
}

HRESULT CAccessibleObject::accHitTest(long left, long top, VARIANT* child)
{
    return m_standard ? m_standard->accHitTest(left, top, child) : kGone;
}

HRESULT CAccessibleObject::accDoDefaultAction(VARIANT child)
{
    return m_standard ? m_standard->accDoDefaultAction(child) : kGone;
}

HRESULT CAccessibleObject::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;  // obsolete in the interface; nobody may rename a control
}

HRESULT CAccessibleObject::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;  // values change through the control's own keys and pointer
}
