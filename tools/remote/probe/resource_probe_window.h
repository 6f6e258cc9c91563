// A message-only window that tells another process how many GDI objects this one holds and how
// many bytes its heaps have allocated (see resource_probe.h).
#pragma once

#include <memory>

namespace remote {

class ResourceProbeWindow {
  public:
    ResourceProbeWindow();
    ~ResourceProbeWindow();
    ResourceProbeWindow(const ResourceProbeWindow&) = delete;
    ResourceProbeWindow& operator=(const ResourceProbeWindow&) = delete;

  private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace remote
