// Real mouse input through SendInput, as the user's hardware makes it. Events of one batch reach
// the system together.
#pragma once

#include <vector>
#include <windows.h>

namespace remote {

class MouseBatch {
  public:
    // Puts the pointer on a screen point.
    MouseBatch& MoveTo(POINT screen);
    MouseBatch& Down();
    MouseBatch& Up();
    // A full click: down and up.
    MouseBatch& Click() { return Down().Up(); }
    // Sends the batch and empties it; throws if the system took fewer events than given.
    void Send();

  private:
    std::vector<INPUT> events_;
};

} // namespace remote
