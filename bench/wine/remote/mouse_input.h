// Real mouse input through SendInput, as the user's hardware makes it.
//
// Every button event carries its own point (a move in the same event): the system may queue
// another process's pointer motion between two events of one batch (under Wine, the X server's
// echo of an earlier pointer warp arrives late and puts the pointer back where it was), and a
// press that relied on an earlier move would then land where the last click was, and two clicks
// at alternating points would make a double click.
#pragma once

#include <vector>
#include <windows.h>

namespace remote {

class MouseBatch {
  public:
    // Puts the pointer on a screen point.
    MouseBatch& MoveTo(POINT screen);
    // The left button pressed or released at a screen point.
    MouseBatch& Down(POINT screen);
    MouseBatch& Up(POINT screen);
    MouseBatch& Click(POINT screen) { return Down(screen).Up(screen); }
    // Sends the batch and empties it; throws if the system took fewer events than given.
    void Send();

  private:
    MouseBatch& Add(DWORD flags, POINT screen);
    std::vector<INPUT> events_;
};

} // namespace remote
