// A caption: a standard STATIC control, so screen readers and WM_GETTEXT see its text.
#pragma once

#include "child_peer.h"

namespace brisk {
class TLabel;
}

namespace brisk::win32 {

class LabelPeer final : public ChildPeer {
  public:
    LabelPeer(const TLabel& label, HWND parent, HFONT font);
    HWND Handle() const override { return window_.Get(); }
    void SetText(const std::string& utf8) override;

  private:
    UniqueWindow window_;
};

} // namespace brisk::win32
