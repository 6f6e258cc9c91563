// The system's word that its settings changed reaches the core: a thousands separator changed in
// the user's locale while the program runs is used from the next number written on.
#include "brisk/edit.h"
#include "brisk/form.h"
#include "brisk/platform.h"
#include "brisk/updown.h"

#include <windows.h>
// After windows.h:
#include <gtest/gtest.h>
#include <string>

using namespace brisk;

namespace {

std::wstring UserThousandsSeparator() {
    wchar_t separator[8]{}; // at most four characters and the terminator
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    return separator;
}

// The user's thousands separator, changed for one test and put back however the test ends: the
// Wine prefix is shared by all tests.
class ChangedThousandsSeparator {
  public:
    explicit ChangedThousandsSeparator(const wchar_t* separator)
        : saved_(UserThousandsSeparator()),
          changed_(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator) != FALSE) {}
    ~ChangedThousandsSeparator() {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, saved_.c_str());
        SettingsChanged(); // this process reads the restored one from now on
    }
    ChangedThousandsSeparator(const ChangedThousandsSeparator&) = delete;
    ChangedThousandsSeparator& operator=(const ChangedThousandsSeparator&) = delete;

    const std::wstring& Saved() const { return saved_; }
    bool Changed() const { return changed_; }

  private:
    std::wstring saved_;
    bool changed_;
};

std::wstring WindowText(HWND window) {
    wchar_t text[64]{};
    ::SendMessageW(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    return text;
}

} // namespace

TEST(Win32SettingsTest, ANewThousandsSeparatorIsUsedOnceTheSystemSaysTheSettingsChanged) {
    TForm form(nullptr);
    form.SetCaption("Win32SettingsTest");
    auto& edit = form.CreateOwned<TEdit>();
    edit.SetParent(&form);
    auto& upDown = form.CreateOwned<TUpDown>();
    upDown.SetParent(&form);
    upDown.SetMax(30000);
    upDown.SetAssociate(&edit);
    form.Show();
    HWND window = ::FindWindowW(L"BriskForm", L"Win32SettingsTest");
    HWND field = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
    ASSERT_TRUE(field);
    upDown.SetPosition(1234); // the separator is read now and kept

    ChangedThousandsSeparator change(L"'");
    ASSERT_TRUE(change.Changed());
    ASSERT_NE(change.Saved(), L"'");
    upDown.SetPosition(1235);
    EXPECT_EQ(WindowText(field), L"1" + change.Saved() + L"235") << "kept until the system says";
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    upDown.SetPosition(1236);
    EXPECT_EQ(WindowText(field), L"1'236");
}
