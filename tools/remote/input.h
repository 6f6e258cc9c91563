// Real input through SendInput, as the user's mouse and keyboard make it.
//
// Every button event carries its own point (a move in the same event): the system may queue
// another process's pointer motion between two events of one batch (under Wine, the X server's
// echo of an earlier pointer warp arrives late and puts the pointer back where it was), and a
// press that relied on an earlier move would then land where the last click was, and two clicks
// at alternating points would make a double click.
#pragma once

#include <string_view>
#include <vector>
#include <windows.h>

namespace remote {

enum class Button { Left, Right, Middle, Side1, Side2 };

class MouseBatch {
  public:
    // Puts the pointer on a screen point.
    MouseBatch& MoveTo(POINT screen);
    // A button pressed or released at a screen point.
    MouseBatch& Down(POINT screen, Button button = Button::Left);
    MouseBatch& Up(POINT screen, Button button = Button::Left);
    MouseBatch& Click(POINT screen, Button button = Button::Left) {
        return Down(screen, button).Up(screen, button);
    }
    // Sends the batch and empties it; throws if the system took fewer events than given.
    void Send();

  private:
    MouseBatch& Add(DWORD flags, DWORD data, POINT screen);
    std::vector<INPUT> events_;
};

// Where the system has the pointer now.
POINT PointerPosition();

// A key pressed and released with modifier keys (virtual-key codes) held around it.
void Key(WORD key, const std::vector<WORD>& modifiers = {});
void KeyDown(WORD key);
void KeyUp(WORD key);
// Text as the keyboard's character input, one character at a time.
void Type(std::wstring_view text);

} // namespace remote
