// A platform made before main, as the program's is, whose teardown releases a component during an
// event (the windows' own ends are events: a child's end tells its parent). The list that released
// components wait in must outlive every window: under the sanitizers, a release into a list already
// gone fails this program. It ends with exit code 0 only once the released component is freed.
#include "brisk/application.h"
#include "brisk/event_scope.h"
#include "brisk/headless/headless_backend.h"
#include "brisk/platform.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace brisk;

namespace {

bool victimFreed = false;

class Victim final : public TComponent {
  public:
    using TComponent::TComponent;
    ~Victim() override { victimFreed = true; }
    std::string ClassName() const override { return "Victim"; }
};

// Releases its sibling from inside an event as it goes.
class Releaser final : public TComponent {
  public:
    Releaser(TComponent* owner, Victim& victim) : TComponent(owner), victim_(victim) {}
    ~Releaser() override {
        EventScope event;
        Owner()->DestroyOwned(victim_);
    }
    std::string ClassName() const override { return "Releaser"; }

  private:
    Victim& victim_;
};

// Made before the platform, so gone after it: the verdict on its teardown.
struct Verdict {
    ~Verdict() {
        if (victimFreed) return;
        std::fputs("the component released during the platform's teardown was never freed\n",
                   stderr);
        std::_Exit(1);
    }
} verdict;

headless::HeadlessBackend* windows = nullptr;
headless::HeadlessSystem* services = nullptr;
const std::unique_ptr<Platform> platform = headless::MakeHeadlessPlatform(windows, services);

} // namespace

int main() {
    // A release during the run first, as a handler's: the list has held something since.
    {
        EventScope event;
        Application->DestroyOwned(Application->CreateOwned<Victim>());
    }
    victimFreed = false;
    auto& victim = Application->CreateOwned<Victim>();
    Application->CreateOwned<Releaser>(victim);
    return 0;
}
