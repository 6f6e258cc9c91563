// A single-line text field.
#pragma once

#include "brisk/control.h"

#include <string>

namespace brisk {

class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;
    static const ClassInfo StoredClass;
    const ClassInfo& Class() const override { return StoredClass; }

    // Text() is what the field shows: set by code, or as a person left it.

  protected:
    void ReactToTextChange() override;
    void ReactToTabArrival() override;
    void DescribeSelf(AccessibleElement& element) const override;
};

} // namespace brisk
