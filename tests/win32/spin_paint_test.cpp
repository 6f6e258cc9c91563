// The spin control as its window shows it on the screen, read after the messages of a change have
// been handled and nothing else: where the window has a visual style, each face is the theme's
// push button in the button's state; where it has none, the classic faces, the held one sunk in;
// on either, each arrow points its way in the buttons' text colour, or in grey text when disabled.
#include "counter_window.h"
#include "pump.h"
#include "updown_paint.h"

#include <windows.h>
// After windows.h:
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <uxtheme.h>
#include <vector>
#include <vssym32.h>

using namespace brisk;
using brisk::win32::FaceState;

namespace {

// The pixels of a device context's area of `width` × `height` from its origin.
class Pixels {
  public:
    Pixels(HDC source, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC memory = ::CreateCompatibleDC(source);
        HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (memory && bitmap) {
            HGDIOBJ previous = ::SelectObject(memory, bitmap);
            if (::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
                ::GdiFlush();
                const auto* first = static_cast<const std::uint32_t*>(bits);
                pixels_.assign(first, first + width * height);
            }
            ::SelectObject(memory, previous); // a bitmap still selected would not be freed
        }
        if (bitmap) ::DeleteObject(bitmap);
        if (memory) ::DeleteDC(memory);
    }
    bool Read() const { return !pixels_.empty(); }
    COLORREF At(int x, int y) const {
        const std::uint32_t blueGreenRed = pixels_[static_cast<size_t>(y * width_ + x)];
        return RGB((blueGreenRed >> 16) & 0xff, (blueGreenRed >> 8) & 0xff, blueGreenRed & 0xff);
    }

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// The window's client area as the screen shows it now.
Pixels Shown(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    Pixels pixels(dc, client.right, client.bottom);
    ::ReleaseDC(window, dc);
    return pixels;
}

// A memory device context with a bitmap of its own, `width` × `height`.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height) {
        HDC screen = ::GetDC(nullptr);
        dc_ = ::CreateCompatibleDC(screen);
        bitmap_ = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        previous_ = ::SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        ::SelectObject(dc_, previous_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const { return dc_; }
    Pixels Read() const { return Pixels(dc_, width_, height_); }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Each face's name and the theme's push-button state it is drawn in, written out here as the
// theme names them, apart from the library's own choice.
struct FaceOfState {
    FaceState state;
    const char* name;
    int pushButtonState;
};
constexpr FaceOfState Faces[] = {{FaceState::Normal, "normal", PBS_NORMAL},
                                 {FaceState::Hot, "hot", PBS_HOT},
                                 {FaceState::Pressed, "pressed", PBS_PRESSED},
                                 {FaceState::Disabled, "disabled", PBS_DISABLED}};

const FaceOfState& FaceOf(FaceState state) {
    for (const FaceOfState& face : Faces)
        if (face.state == state) return face;
    throw std::logic_error("a face state with no entry");
}

int PushButtonState(FaceState state) {
    return FaceOf(state).pushButtonState;
}
const char* NameOf(FaceState state) {
    return FaceOf(state).name;
}

} // namespace

namespace brisk::win32 {
void PrintTo(FaceState state, std::ostream* out) {
    *out << NameOf(state);
}
} // namespace brisk::win32

namespace {

// What a face of `width` × `height` in `state` is before its arrow, over the form's background
// (the button face colour) where a themed face lets it through: the theme's push button when
// `theme` is given, else the classic push button, sunk in while pressed.
Pixels FaceOf(HTHEME theme, FaceState state, int width, int height) {
    const Canvas canvas(width, height);
    RECT area{0, 0, width, height};
    ::FillRect(canvas.Dc(), &area, ::GetSysColorBrush(COLOR_BTNFACE));
    if (theme)
        ::DrawThemeBackground(theme, canvas.Dc(), BP_PUSHBUTTON, PushButtonState(state), &area,
                              nullptr);
    else
        ::DrawFrameControl(canvas.Dc(), &area, DFC_BUTTON,
                           DFCS_BUTTONPUSH | (state == FaceState::Pressed ? DFCS_PUSHED : 0u));
    return canvas.Read();
}

// Turns the window's visual style off, as SetWindowTheme(window, L"", L"") does on Windows. Wine
// cannot keep an empty name (its atom table refuses one, ERROR_INVALID_NAME) and changes nothing
// then; a class list that names no class of the theme turns the style off there the same way.
void TurnThemeOff(HWND window) {
    if (FAILED(::SetWindowTheme(window, L"", L""))) {
        ASSERT_EQ(::SetWindowTheme(window, nullptr, L"-"), S_OK);
    }
    const HTHEME theme = ::OpenThemeData(window, L"BUTTON");
    EXPECT_FALSE(theme) << "the window has no visual style";
    if (theme) ::CloseThemeData(theme);
}

enum class Points { Up, Down };

std::ostream& operator<<(std::ostream& out, Points points) {
    return out << (points == Points::Up ? "up" : "down");
}

// A triangle with its tip, one pixel, at the side it points to, widening row by row away from it.
// `rows` holds the arrow's pixels in each row that has any, top down.
std::optional<Points> DirectionOf(const std::vector<int>& rows) {
    if (rows.size() < 2) return std::nullopt;
    auto widens = [](auto first, auto last) {
        if (*first != 1) return false;
        for (auto row = first + 1; row != last; ++row)
            if (*row <= *(row - 1)) return false;
        return true;
    };
    if (widens(rows.begin(), rows.end())) return Points::Up;
    if (widens(rows.rbegin(), rows.rend())) return Points::Down;
    return std::nullopt;
}

// A shown face against the face it must be: the pixels where they differ are the arrow's, all of
// the arrow's colour.
struct ButtonLook {
    std::vector<int> arrowRows; // pixels that differ from the face, per row that has any, top down
    int otherPixels = 0;        // of those, pixels not of the arrow's colour

    ButtonLook(const Pixels& shown, const TRect& place, const Pixels& face, COLORREF arrow) {
        for (int y = 0; y < place.Height(); ++y) {
            int row = 0;
            for (int x = 0; x < place.Width(); ++x) {
                const COLORREF pixel = shown.At(place.Left + x, place.Top + y);
                if (pixel == face.At(x, y)) continue;
                ++row;
                otherPixels += pixel != arrow;
            }
            if (row > 0) arrowRows.push_back(row);
        }
    }
};

constexpr std::pair<TUDBtnType, Points> kButtons[] = {{TUDBtnType::btNext, Points::Up},
                                                      {TUDBtnType::btPrev, Points::Down}};

const char* NameOf(TUDBtnType button) {
    return button == TUDBtnType::btNext ? "the upper button" : "the lower button";
}

// One state of the control, made as a person makes it: disabled, or a button held.
struct PaintCase {
    const char* name;
    bool enabled;
    std::optional<TUDBtnType> held;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.name;
}

const PaintCase kEveryState[] = {{"Enabled", true, std::nullopt},
                                 {"UpperHeld", true, TUDBtnType::btNext},
                                 {"LowerHeld", true, TUDBtnType::btPrev},
                                 {"Disabled", false, std::nullopt}};

class SpinPainting : public CounterWindow {
  protected:
    TUpDown& upDown() { return *Form1->UpDown1; }

    // The window shown and painted as it starts, then changed as `c` says.
    void MakeState(const PaintCase& c) {
        support::PumpPending();
        upDown().SetEnabled(c.enabled);
        if (c.held) {
            const TRect face = upDown().ButtonRect(*c.held);
            ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON,
                           PointParam((face.Left + face.Right) / 2, (face.Top + face.Bottom) / 2));
            ASSERT_EQ(upDown().PressedButton(), c.held);
        }
        support::PumpPending();
    }

    // Each button of `shown` is the face of its state in `look`, the theme's when `theme` is
    // given, else the classic one, with its arrow pointing its way in the buttons' text colour,
    // or in grey text when disabled.
    void ExpectFaces(const Pixels& shown, const win32::SpinLook& look, HTHEME theme) {
        const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
        const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
        ASSERT_NE(text, grey) << "the system's colours tell the two states apart";
        for (const auto& [button, points] : kButtons) {
            const TRect place = upDown().ButtonRect(button);
            const FaceState state = look.Of(button);
            const ButtonLook seen(shown, place, FaceOf(theme, state, place.Width(), place.Height()),
                                  state == FaceState::Disabled ? grey : text);
            EXPECT_EQ(seen.otherPixels, 0)
                << NameOf(button) << ": pixels unlike the " << (theme ? "theme's" : "classic")
                << " " << NameOf(state) << " face and unlike the arrow";
            EXPECT_EQ(DirectionOf(seen.arrowRows), points)
                << NameOf(button) << " (" << NameOf(state) << "): the arrow's rows are "
                << ::testing::PrintToString(seen.arrowRows);
        }
    }
    void ExpectThemedFaces(const Pixels& shown, const win32::SpinLook& look) {
        const HTHEME theme = ::OpenThemeData(spin, L"BUTTON");
        ASSERT_TRUE(theme) << "the prefix's theme is active for the window";
        ExpectFaces(shown, look, theme);
        ::CloseThemeData(theme);
    }
    void ExpectClassicFaces(const Pixels& shown, const win32::SpinLook& look) {
        ExpectFaces(shown, look, nullptr);
    }

    static win32::SpinLook LookOf(const PaintCase& c) {
        auto state = [&](TUDBtnType button) {
            if (!c.enabled) return FaceState::Disabled;
            return c.held == button ? FaceState::Pressed : FaceState::Normal;
        };
        return {TUDOrientation::udVertical, state(TUDBtnType::btNext), state(TUDBtnType::btPrev)};
    }
};

class ThemedSpinPainting : public SpinPainting, public ::testing::WithParamInterface<PaintCase> {};
class ClassicSpinPainting : public SpinPainting, public ::testing::WithParamInterface<PaintCase> {};

} // namespace

TEST_P(ThemedSpinPainting, EachFaceIsTheThemesInItsStateWithItsArrow) {
    const PaintCase& c = GetParam();
    ASSERT_TRUE(spin);
    MakeState(c);
    const Pixels shown = Shown(spin);
    ASSERT_TRUE(shown.Read());
    ExpectThemedFaces(shown, LookOf(c));
}

INSTANTIATE_TEST_SUITE_P(EveryState, ThemedSpinPainting, ::testing::ValuesIn(kEveryState),
                         [](const auto& test) { return std::string(test.param.name); });

// The window's theme turned off: the classic look.
TEST_P(ClassicSpinPainting, EachFaceIsTheClassicOneOfItsStateWithItsArrow) {
    const PaintCase& c = GetParam();
    ASSERT_TRUE(spin);
    TurnThemeOff(spin);
    MakeState(c);
    const Pixels shown = Shown(spin);
    ASSERT_TRUE(shown.Read());
    ExpectClassicFaces(shown, LookOf(c));
}

INSTANTIATE_TEST_SUITE_P(EveryState, ClassicSpinPainting, ::testing::ValuesIn(kEveryState),
                         [](const auto& test) { return std::string(test.param.name); });

// The real pointer over the upper button, then the lower one, then off every window, as a
// person's mouse moves it: the system's own moves and leave reach the control, the hot face
// follows the pointer and the other button stays normal throughout.
TEST_F(SpinPainting, TheHotFaceFollowsThePointerAndGoesWhenItLeaves) {
    ASSERT_TRUE(spin);
    constexpr POINT offEveryWindow{5, 5}; // above and left of the form
    ASSERT_TRUE(::SetCursorPos(offEveryWindow.x, offEveryWindow.y));
    support::PumpPending();
    struct Step {
        const char* where;
        std::optional<TUDBtnType> over;
    };
    for (const Step& step : {Step{"over the upper button", TUDBtnType::btNext},
                             Step{"over the lower button", TUDBtnType::btPrev},
                             Step{"off the window", std::nullopt}}) {
        SCOPED_TRACE(step.where);
        POINT target = offEveryWindow;
        if (step.over) {
            const TRect face = upDown().ButtonRect(*step.over);
            target = {(face.Left + face.Right) / 2, (face.Top + face.Bottom) / 2};
            ::ClientToScreen(spin, &target);
        }
        ASSERT_TRUE(::SetCursorPos(target.x, target.y));
        ASSERT_TRUE(support::PumpUntil([&] { return upDown().HotButton() == step.over; },
                                       std::chrono::seconds(10)))
            << "the system's move or leave reached the control";
        support::PumpPending();
        win32::SpinLook look;
        if (step.over == TUDBtnType::btNext) look.next = FaceState::Hot;
        if (step.over == TUDBtnType::btPrev) look.prev = FaceState::Hot;
        ExpectThemedFaces(Shown(spin), look);
    }
    EXPECT_EQ(Form1->UpDown1->Position(), 1) << "hovering steps nothing";
}

// The theme draws each state of a push button in its own way, or the cases above could not tell
// one state from another.
TEST_F(SpinPainting, TheThemesFourFacesDiffer) {
    ASSERT_TRUE(spin);
    const HTHEME theme = ::OpenThemeData(spin, L"BUTTON");
    ASSERT_TRUE(theme);
    const TRect face = upDown().ButtonRect(TUDBtnType::btNext);
    const FaceState states[] = {FaceState::Normal, FaceState::Hot, FaceState::Pressed,
                                FaceState::Disabled};
    std::vector<Pixels> faces;
    for (const FaceState state : states)
        faces.push_back(FaceOf(theme, state, face.Width(), face.Height()));
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < face.Height(); ++y)
                for (int x = 0; x < face.Width(); ++x)
                    differ += faces[a].At(x, y) != faces[b].At(x, y);
            EXPECT_GT(differ, 0) << "the " << NameOf(states[a]) << " and " << NameOf(states[b])
                                 << " faces";
            std::cout << NameOf(states[a]) << " and " << NameOf(states[b]) << " faces: " << differ
                      << " of " << face.Width() * face.Height() << " pixels differ\n";
        }
    ::CloseThemeData(theme);
}

// The theme turned off and on again for the window: each time the control is drawn anew in the
// other look.
TEST_F(SpinPainting, AChangedThemeIsDrawnInTheNewLook) {
    ASSERT_TRUE(spin);
    const PaintCase normal{"Enabled", true, std::nullopt};
    MakeState(normal);
    TurnThemeOff(spin);
    support::PumpPending();
    {
        SCOPED_TRACE("the theme turned off");
        ExpectClassicFaces(Shown(spin), LookOf(normal));
    }
    ASSERT_EQ(::SetWindowTheme(spin, nullptr, nullptr), S_OK);
    support::PumpPending();
    {
        SCOPED_TRACE("the theme turned on again");
        ExpectThemedFaces(Shown(spin), LookOf(normal));
    }
}

// The system tells top-level windows of new system colours; the form passes it on, and the control,
// drawn in those colours, paints itself again.
TEST_F(SpinPainting, NewSystemColoursRepaintTheControl) {
    ASSERT_TRUE(spin);
    support::PumpPending();
    ASSERT_FALSE(::GetUpdateRect(spin, nullptr, FALSE)) << "nothing is left to paint";
    ::SendMessageW(form, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_TRUE(::GetUpdateRect(spin, nullptr, FALSE)) << "the control is to be painted again";
}
