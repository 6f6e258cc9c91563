// Windows of our own classes whose messages go to a C++ object, and the handle that every peer
// exposes to the peers of its children.
#pragma once

#include "brisk/application.h"
#include "handles.h"
#include "win32_api.h"

#include <optional>
#include <string>

namespace brisk {
class ControlPeer;
class TControl;
} // namespace brisk

namespace brisk::win32 {

// What a peer's window is, for its children and for message boxes it owns.
class NativeHandle {
  public:
    virtual HWND Handle() const = 0;

  protected:
    ~NativeHandle() = default;
};

// The window of a peer made by this back end; every peer is one.
HWND HandleOf(const ControlPeer& peer);

// One message on its way through our code, from the window procedure or subclass hook that
// received it. Default handling records its answer here, so that a message whose handling fails
// after the window has had its say is answered with that, never handled by default a second time.
class MessageInHand {
  public:
    MessageInHand() : outer_(current_) { current_ = this; }
    ~MessageInHand() { current_ = outer_; }
    MessageInHand(const MessageInHand&) = delete;
    MessageInHand& operator=(const MessageInHand&) = delete;

    // Runs the default handling of the message in hand and keeps its answer.
    template <class F> static LRESULT Default(F&& handleByDefault) {
        const LRESULT answer = handleByDefault();
        if (current_) current_->answer_ = answer;
        return answer;
    }
    // The default handling's answer, or `otherwise()` when it has not run.
    template <class F> LRESULT AnswerOr(F&& otherwise) const {
        return answer_ ? *answer_ : otherwise();
    }

  private:
    // Messages nest (a window sends others while handling one); each has its own.
    static inline MessageInHand* current_ = nullptr;
    MessageInHand* outer_;
    std::optional<LRESULT> answer_;
};

// The styles that make a window as visible and as enabled as `control` is.
DWORD StateStyles(const TControl& control);
// The control's bounds as a window's rectangle.
RECT WindowRect(const TControl& control);

// Registers a window class whose procedure hands each message to the NativeWindow that was
// passed at creation; unregisters it when destroyed.
class WindowClass {
  public:
    WindowClass(const wchar_t* name, UINT style, HBRUSH background);
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    const wchar_t* Name() const { return name_; }

  private:
    const wchar_t* name_;
};

// A window of one of our own classes. Messages reach HandleMessage from WM_NCCREATE until the
// object starts to go away; the window is destroyed with the object.
class NativeWindow {
  public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    HWND Window() const { return window_.Get(); }

  protected:
    NativeWindow() = default;
    virtual ~NativeWindow();

    struct CreateParams {
        DWORD ExStyle = 0;
        const wchar_t* ClassName = nullptr;
        DWORD Style = 0;
        HWND Parent = nullptr;
        RECT Bounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
        const wchar_t* Text = L"";
    };
    // Throws SystemError when the window cannot be made.
    void CreateNativeWindow(const CreateParams& params);
    // Stops delivering messages, then destroys the window. Derived classes call it first thing
    // in their destructors so that no message reaches a half-destroyed object, and when their
    // control lets go of them.
    void DestroyNativeWindow() noexcept;

    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    static LRESULT Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return MessageInHand::Default(
            [&] { return ::DefWindowProcW(window, message, wParam, lParam); });
    }

  private:
    friend class WindowClass;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    UniqueWindow window_;
};

// Text of a window, through the W APIs.
std::string WindowText(HWND window);
// The same as the window holds it, a lone surrogate included.
std::wstring WindowTextUtf16(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& utf8);

HINSTANCE ModuleInstance();

} // namespace brisk::win32
