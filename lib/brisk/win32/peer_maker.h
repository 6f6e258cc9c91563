// How the window of one class of controls is made on Windows. Each peer declares its maker beside
// its own code; the window system finds the maker of a control's class, or of the nearest class
// it derives from, when the control needs its window. Adding a control adds a maker and touches
// nothing else of the back end.
#pragma once

#include "brisk/window_system.h"
#include "win32_api.h"

#include <memory>
#include <string_view>

namespace brisk {
struct ClassInfo;
class TControl;
} // namespace brisk

namespace brisk::win32 {

class AccessibilityRuntime;

// What a maker may need of the window system.
class PeerContext {
  public:
    virtual HWND Parent() const = 0;
    // The controls' font.
    virtual HFONT Font() const = 0;
    virtual AccessibilityRuntime& Accessibility() const = 0;
    // Registers one of our own window classes the first time a peer needs it; it stays until the
    // window system ends.
    virtual void NeedWindowClass(const wchar_t* name, UINT style, HBRUSH background) const = 0;

  protected:
    ~PeerContext() = default;
};

class PeerMaker {
  public:
    using Make = std::unique_ptr<ControlPeer> (*)(TControl& control, const PeerContext& context);
    // A constant of the peer's file; it lives as long as the program, and nothing is allocated.
    PeerMaker(const ClassInfo& forClass, Make make) noexcept;
    PeerMaker(const PeerMaker&) = delete;
    PeerMaker& operator=(const PeerMaker&) = delete;

    // The maker for `info` or the nearest class it derives from; nullptr when there is none.
    static const PeerMaker* For(const ClassInfo& info);
    std::unique_ptr<ControlPeer> operator()(TControl& control, const PeerContext& context) const {
        return make_(control, context);
    }

  private:
    const ClassInfo& forClass_;
    Make make_;
    const PeerMaker* next_;
};

// The maker of a peer that needs only its control, the parent window and the font (a control
// shown by a window of a system class).
template <class Control, class Peer>
std::unique_ptr<ControlPeer> MakeWithFont(TControl& control, const PeerContext& context) {
    return std::make_unique<Peer>(dynamic_cast<Control&>(control), context.Parent(),
                                  context.Font());
}

} // namespace brisk::win32
