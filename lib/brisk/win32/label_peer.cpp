// The caption's STATIC window.
#include "label_peer.h"

#include "brisk/label.h"
#include "peer_maker.h"

namespace brisk::win32 {

namespace {
const PeerMaker Maker{TLabel::StoredClass, &MakeWithFont<TLabel, LabelPeer>};
} // namespace

LabelPeer::LabelPeer(TLabel& label, HWND parent, HFONT font)
    : SystemChildPeer(label, CreateSystemChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, parent, font,
                                               label, label.Text())) {}

void LabelPeer::SetText(const std::string& utf8) {
    SystemChildPeer::SetText(utf8);
    // The static control repaints only what it thinks changed; a new caption of about the same
    // width could leave pieces of the old one. Paint it all again, background included.
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

} // namespace brisk::win32
