// The spin control's window: the mouse handed to the core, its painting, and its accessible object.
#include "updown_peer.h"

#include "brisk/updown.h"
#include "peer_maker.h"
#include "updown_paint.h"

namespace brisk::win32 {

namespace {

TPoint PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

const PeerMaker Maker{
    TUpDown::StoredClass,
    [](TControl& control, const PeerContext& context) -> std::unique_ptr<ControlPeer> {
        context.NeedWindowClass(UpDownPeer::ClassName, CS_DBLCLKS, nullptr);
        return std::make_unique<UpDownPeer>(dynamic_cast<TUpDown&>(control), context.Parent(),
                                            context.Accessibility());
    }};

} // namespace

UpDownPeer::UpDownPeer(TUpDown& upDown, HWND parent, AccessibilityRuntime& accessibility)
    : ChildPeer(upDown), upDown_(upDown), accessible_(upDown, accessibility) {
    CreateNativeWindow({.ClassName = ClassName,
                        .Style = WS_CHILD | StateStyles(upDown),
                        .Parent = parent,
                        .Bounds = WindowRect(upDown)});
    OpenTheme();
}

UpDownPeer::~UpDownPeer() {
    Detach();
}

void UpDownPeer::Detach() {
    accessible_.Disconnect();
    // The window goes without a word to the core.
    DestroyNativeWindow();
}

void UpDownPeer::Announce(AccessibleEvent event, AccessibleChild child) {
    accessible_.Announce(Window(), event, child);
}

// The press takes the mouse, and its end gives it back (the core decides both).
void UpDownPeer::CaptureMouse() {
    ::SetCapture(Window());
}

void UpDownPeer::ReleaseMouse() {
    if (Window() && ::GetCapture() == Window()) ::ReleaseCapture();
}

void UpDownPeer::MouseDown(LPARAM lParam, bool doubleClick) {
    upDown_.MouseDown(TMouseButton::mbLeft, PointOf(lParam), doubleClick);
}

void UpDownPeer::MouseUp(TMouseButton button, LPARAM lParam) {
    upDown_.MouseUp(button, PointOf(lParam));
}

// The pointer over the window: the system tells of its leave only when asked, and the request
// ends with that one WM_MOUSELEAVE, so it is made again on the first move after each leave.
void UpDownPeer::MouseMove(LPARAM lParam) {
    if (!leaveRequested_) {
        TRACKMOUSEEVENT request{.cbSize = sizeof(TRACKMOUSEEVENT),
                                .dwFlags = TME_LEAVE,
                                .hwndTrack = Window(),
                                .dwHoverTime = 0};
        leaveRequested_ = ::TrackMouseEvent(&request) != FALSE;
    }
    upDown_.MouseMove(PointOf(lParam));
}

void UpDownPeer::MouseLeave() {
    leaveRequested_ = false;
    upDown_.MouseLeave();
}

// The push button's visual style for this window, or none where styles are off (no theme, high
// contrast, or the window's theme turned off): then the faces are classic.
void UpDownPeer::OpenTheme() {
    theme_.Reset();
    theme_.Reset(::OpenThemeData(Window(), L"BUTTON"));
}

// Painted from the core's state alone: its size, enabled state, pressed and hot buttons.
void UpDownPeer::Paint() {
    PaintSession paint(Window());
    PaintUpDown(paint.Dc(), Window(), upDown_, LookOf(upDown_), theme_.Get());
}

LRESULT UpDownPeer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto answer = accessible_.HandleMessage(window, message, wParam, lParam)) return *answer;
    switch (message) {
    case WM_MOUSEACTIVATE: {
        // Clicking the arrows may activate the form (which puts the focus back into its field),
        // but never this control: it calls no SetFocus and nothing gives it the focus.
        const LRESULT answer = Default(window, message, wParam, lParam);
        return answer == MA_ACTIVATEANDEAT ? MA_ACTIVATE : answer;
    }
    case WM_MOUSEMOVE:
        MouseMove(lParam);
        return 0;
    case WM_MOUSELEAVE:
        MouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
        MouseDown(lParam, false);
        return 0;
    case WM_LBUTTONDBLCLK:
        MouseDown(lParam, true);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(TMouseButton::mbLeft, lParam);
        return 0;
    case WM_RBUTTONUP:
        MouseUp(TMouseButton::mbRight, lParam);
        return 0;
    case WM_MBUTTONUP:
        MouseUp(TMouseButton::mbMiddle, lParam);
        return 0;
    case WM_XBUTTONUP:
        MouseUp(GET_XBUTTON_WPARAM(wParam) == XBUTTON2 ? TMouseButton::mbExtra2
                                                       : TMouseButton::mbExtra1,
                lParam);
        return TRUE; // the side buttons' messages are answered so
    case WM_CAPTURECHANGED:
        // The mouse is gone: the press ends, unless it ended already (its end gave it back).
    case WM_CANCELMODE:
        upDown_.ModeCancelledBySystem();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        ::InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_THEMECHANGED:
        // Styles switched on or off, or another theme: the old handle is closed, a new one opened.
        OpenTheme();
        ::InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_SYSCOLORCHANGE:
        // The classic faces and every arrow are drawn in system colours.
        ::InvalidateRect(window, nullptr, FALSE);
        return 0;
    default: {
        const LRESULT result = Default(window, message, wParam, lParam);
        AfterDefault(window, message, wParam, lParam, result);
        return result;
    }
    }
}

} // namespace brisk::win32
