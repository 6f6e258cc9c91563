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
    static const ClassInfo StoredClass;

    // The text as the field shows it: set by code, or as a person left it.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    std::string ControlText() const override { return text_; }
    void SetControlText(const std::string& text) override { SetText(text); }

    void TextChangedBySystem(const std::string& text) override;

  protected:
    std::unique_ptr<ControlPeer> CreatePeer(WindowSystem& windows, ControlPeer& parent) override;
    void DescribeSelf(AccessibleElement& element) const override;

  private:
    std::string text_;
};

} // namespace brisk
