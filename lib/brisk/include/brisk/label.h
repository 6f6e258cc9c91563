// A caption: text that sizes itself to fit and keeps its top-left corner.
#pragma once

#include "brisk/control.h"

#include <string>
#include <string_view>

namespace brisk {

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;
    static const ClassInfo StoredClass;
    const ClassInfo& Class() const override { return StoredClass; }

    // The caption is the control's text.
    const std::string& Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

  protected:
    void Loaded() override;
    void ReactToTextChange() override;
    void DescribeSelf(AccessibleElement& element) const override;
    std::string DefaultAccessibleName() const override { return Text(); }

  private:
    void AdjustSize();

    bool autoSize_ = true;
};

} // namespace brisk
