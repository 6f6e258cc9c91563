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
    std::string ClassName() const override { return "TLabel"; }
    static const ClassInfo StoredClass;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    void TextChangedBySystem(const std::string& caption) override;

  protected:
    std::unique_ptr<ControlPeer> CreatePeer(WindowSystem& windows, ControlPeer& parent) override;
    void Loaded() override;
    void DescribeSelf(AccessibleElement& element) const override;
    std::string DefaultAccessibleName() const override { return caption_; }

  private:
    void AdjustSize();

    std::string caption_;
    bool autoSize_ = true;
};

} // namespace brisk
