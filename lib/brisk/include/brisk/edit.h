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

    // Text() is what the field shows: set by code, or as a person left it.

  protected:
    void TextChanged() override;
    std::unique_ptr<ControlPeer> CreatePeer(WindowSystem& windows, ControlPeer& parent) override;
    void DescribeSelf(AccessibleElement& element) const override;
};

} // namespace brisk
