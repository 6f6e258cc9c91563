// A caption: a standard STATIC control, so screen readers and WM_GETTEXT see its text.
#pragma once

#include "system_child_peer.h"

namespace brisk {
class TLabel;
}

namespace brisk::win32 {

class LabelPeer final : public SystemChildPeer {
  public:
    LabelPeer(TLabel& label, HWND parent, HFONT font);
    void SetText(const std::string& utf8) override;
};

} // namespace brisk::win32
