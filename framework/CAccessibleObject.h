// What a control tells a screen reader about itself (Microsoft Active Accessibility, which UI
// Automation reads through its proxy): the control answers WM_GETOBJECT for its client area with
// this object. Its name, role, state and value come from the control (CAccessibleFacts); every
// other question (where it is, its parent, the focus, navigation) goes to the system's standard
// object for the window. A client may keep the object after the window is gone: the control
// disconnects it as its window is destroyed, and from then on every question fails.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "ComRef.h"

class CAccessibleFacts {
public:
    virtual std::wstring AccessibleName() const = 0;
    // ROLE_SYSTEM_*.
    virtual long AccessibleRole() const = 0;
    // STATE_SYSTEM_* bits added to those of the standard object (focus, focusable, invisible,
    // unavailable): checked or pressed, for example.
    virtual long AccessibleState() const { return 0; }
    // Empty: no value (DISP_E_MEMBERNOTFOUND, as a control without one answers).
    virtual std::wstring AccessibleValue() const { return std::wstring(); }

protected:
    ~CAccessibleFacts() = default;
};

class CAccessibleObject final : public IAccessible {
public:
    // For a control's WM_GETOBJECT: for OBJID_CLIENT, the control's object (made at the first
    // question and kept in `object`), handed over as the system wants it; 0 otherwise, for the
    // window's default handling.
    static LRESULT Answer(HWND hWnd, WPARAM wParam, LPARAM lParam, CAccessibleFacts& facts,
                          CComRef<CAccessibleObject>& object);
    // As the window is destroyed: the control's facts are no longer asked.
    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: not offered (E_NOTIMPL), as clients of this interface call it directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    CAccessibleObject(CComRef<IAccessible> standard, CAccessibleFacts& facts);
    ~CAccessibleObject() = default;
    // The control itself (CHILDID_SELF) and still connected.
    bool IsSelf(const VARIANT& child) const;

    LONG m_references = 1;
    CComRef<IAccessible> m_standard;
    CAccessibleFacts* m_facts;  // not owned: the control's; null once disconnected
};
