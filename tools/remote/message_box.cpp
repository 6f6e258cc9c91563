// Another process's message box awaited and read: its text and its buttons.
#include "remote/message_box.h"

#include "remote/deadline.h"
#include "remote/error.h"
#include "remote/window.h"

namespace remote {

ShownMessageBox WaitForMessageBox(DWORD process, std::wstring_view title,
                                  std::chrono::milliseconds timeout) {
    std::vector<HWND> boxes;
    // Each poll replaces the list, so after the wait boxes holds the windows of the successful
    // poll.
    if (!WaitUntil([&] { return !(boxes = FindTopLevel(title, process, L"#32770")).empty(); },
                   timeout, std::chrono::milliseconds(20)))
        throw RemoteError("no message box appeared");
    if (boxes.size() > 1) throw RemoteError("more than one message box is open");
    ShownMessageBox box{boxes.front(), {}, {}};
    for (HWND child : Children(box.window)) {
        const std::wstring kind = ClassOf(child);
        if (kind == L"Button") box.buttons.emplace_back(ReadText(child), child);
        // The message is the one static control with text; the icon's has none.
        if (kind == L"Static" && box.text.empty()) box.text = ReadText(child);
    }
    return box;
}

} // namespace remote
