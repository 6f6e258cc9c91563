// A second form of the program, shown under a caption of its own (by which its window is found)
// and placed apart from the form under test: the fixture of the tests that move a control into
// another window or activate another window of the program.
#pragma once

#include "brisk/form.h"
#include "brisk/types.h"

#include <windows.h>
// After windows.h:
#include <string>

class AnotherForm {
  public:
    explicit AnotherForm(const std::string& caption,
                         const brisk::TRect& bounds = brisk::TRect::FromBounds(600, 400, 200, 150))
        : caption_(caption.begin(), caption.end()) {
        form.SetCaption(caption);
        form.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form.Show();
    }
    // The form's window, found as another program finds it.
    HWND Window() const { return ::FindWindowW(L"BriskForm", caption_.c_str()); }
    // Its first child window of a class, or nullptr.
    HWND Child(const wchar_t* className) const {
        return ::FindWindowExW(Window(), nullptr, className, nullptr);
    }

    brisk::TForm form{nullptr};

  private:
    std::wstring caption_; // ASCII, as every test's caption is
};
