// The modifier keys held as the key message in hand was sent, from the thread's key state (which
// follows the messages as they are taken from the queue).
#pragma once

#include "brisk/types.h"

namespace brisk::win32 {

Modifiers HeldModifiers();

} // namespace brisk::win32
