// A single-line text field.
#pragma once

#include "brisk/control.h"

#include <string>

namespace brisk {

class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;
    std::string ClassName() const override { return "TEdit"; }

    // The text as the user left it.
    std::string Text() const;
    void SetText(const std::string& text);
    std::string ControlText() const override { return Text(); }
    void SetControlText(const std::string& text) override { SetText(text); }

  protected:
    std::unique_ptr<ControlPeer> CreatePeer(Backend& backend, ControlPeer& parent) override;
    std::string PeerText() const override { return text_; }
    void DescribeSelf(AccessibleElement& element) const override;
    void KeepPeerState(ControlPeer& peer) override;

  private:
    // Used only while there is no peer to hold the text.
    std::string text_;
};

} // namespace brisk
