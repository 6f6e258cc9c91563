// The IAccessible that a control of our own window class hands to screen readers: every answer is
// the core's description of the control, translated; nothing is decided here.
//
// Clients may hold the object longer than the control lives. When the control's window goes,
// its server disconnects the object: every call then fails with RPC_E_DISCONNECTED, the error a
// client also gets from a proxy whose server is gone, and the object lives on only as long as
// some client still holds it.
#pragma once

#include "accessibility_runtime.h"
#include "brisk/accessible.h"

#include <optional>

namespace brisk {
class TControl;
}

namespace brisk::win32 {

// COM interfaces have no virtual destructor by design: an object is freed by its own Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AccessibleObject final : public IAccessible {
  public:
    // The message the object posts to the control's window to run a default action from the event
    // loop (wParam: the element), so that the client's call returns at once, as a click would.
    static constexpr UINT DefaultActionMessage = WM_APP + 1;

    AccessibleObject(TControl& control, HWND window, const AccessibilityRuntime& runtime);
    void Disconnect() { control_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients use the IAccessible methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  private:
    ~AccessibleObject() = default;

    // The element a VARIANT names, described; an error when the object is disconnected or the
    // VARIANT names no element.
    HRESULT Describe(const VARIANT& child, AccessibleElement& element) const;
    // A text of the element; `none` is the answer when the element has none (empty).
    HRESULT Text(const VARIANT& child, std::string AccessibleElement::*field, BSTR* text,
                 HRESULT none = S_FALSE) const;
    HRESULT ReturnText(const std::string& utf8, BSTR* text, HRESULT none) const;

    LONG references_ = 1;
    TControl* control_;
    HWND window_;
    const AccessibilityRuntime& runtime_;
};
#pragma GCC diagnostic pop

} // namespace brisk::win32
