// The spin control as its window shows it on the screen: each arrow pointing its way, in the
// buttons' text colour or, disabled, in grey text, and the held button sunk in.
#include "counter_window.h"

#include <windows.h>
// After windows.h:
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

using namespace brisk;

namespace {

// A window's client area as it shows on the screen once it has painted itself afresh.
class ShownPixels {
  public:
    explicit ShownPixels(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client{};
        ::GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const ScreenDc screen(window);
        const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&::DeleteDC)> memory(
            ::CreateCompatibleDC(screen.dc), &::DeleteDC);
        const std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&::DeleteObject)> bitmap(
            ::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0),
            &::DeleteObject);
        if (!memory || !bitmap) return;
        HGDIOBJ previous = ::SelectObject(memory.get(), bitmap.get());
        if (::BitBlt(memory.get(), 0, 0, width_, height_, screen.dc, 0, 0, SRCCOPY)) {
            ::GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            pixels_.assign(first, first + width_ * height_);
        }
        ::SelectObject(memory.get(), previous); // a bitmap still selected would not be freed
    }
    bool Read() const { return !pixels_.empty(); }
    COLORREF At(int x, int y) const {
        const std::uint32_t blueGreenRed = pixels_[static_cast<size_t>(y * width_ + x)];
        return RGB((blueGreenRed >> 16) & 0xff, (blueGreenRed >> 8) & 0xff, blueGreenRed & 0xff);
    }

  private:
    struct ScreenDc {
        explicit ScreenDc(HWND w) : window(w), dc(::GetDC(w)) {}
        ~ScreenDc() { ::ReleaseDC(window, dc); }
        HWND window;
        HDC dc;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

int Brightness(COLORREF colour) {
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

enum class Points { Up, Down };

std::ostream& operator<<(std::ostream& out, Points points) {
    return out << (points == Points::Up ? "up" : "down");
}

// What one button shows: the rows of its arrow (pixels of the arrow's colour inside the button's
// two-pixel edge), and the brightness of its outer corners, which tells a raised edge (lit from
// the upper left) from a sunken one.
struct ButtonLook {
    std::vector<int> arrowRows; // pixels of the arrow's colour in each row that has any, top down
    int otherColourPixels = 0;  // pixels of the colour the arrow must not have
    bool sunken = false;

    ButtonLook(const ShownPixels& shown, const TRect& face, COLORREF arrow, COLORREF notArrow) {
        constexpr int edge = 2;
        for (int y = face.Top + edge; y < face.Bottom - edge; ++y) {
            int row = 0;
            for (int x = face.Left + edge; x < face.Right - edge; ++x) {
                const COLORREF pixel = shown.At(x, y);
                row += pixel == arrow;
                otherColourPixels += pixel == notArrow;
            }
            if (row > 0) arrowRows.push_back(row);
        }
        sunken = Brightness(shown.At(face.Left, face.Top)) <
                 Brightness(shown.At(face.Right - 1, face.Bottom - 1));
    }

    // A triangle with its tip, one pixel, at the side it points to, widening row by row away
    // from it.
    std::optional<Points> Direction() const {
        if (arrowRows.size() < 2) return std::nullopt;
        auto widens = [](auto first, auto last) {
            if (*first != 1) return false;
            for (auto row = first + 1; row != last; ++row)
                if (*row <= *(row - 1)) return false;
            return true;
        };
        if (widens(arrowRows.begin(), arrowRows.end())) return Points::Up;
        if (widens(arrowRows.rbegin(), arrowRows.rend())) return Points::Down;
        return std::nullopt;
    }
};

struct PaintCase {
    const char* name;
    bool enabled;
    std::optional<TUDBtnType> held;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinControlPainting : public CounterWindow,
                            public ::testing::WithParamInterface<PaintCase> {};

} // namespace

TEST_P(SpinControlPainting, EachArrowPointsItsWayInTheColourOfTheStateAndTheHeldButtonIsSunk) {
    const PaintCase& c = GetParam();
    ASSERT_TRUE(spin);
    TUpDown& upDown = *Form1->UpDown1;
    upDown.SetEnabled(c.enabled);
    if (c.held) {
        const TRect face = upDown.ButtonRect(*c.held);
        ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON,
                       PointParam((face.Left + face.Right) / 2, (face.Top + face.Bottom) / 2));
        ASSERT_EQ(upDown.PressedButton(), c.held);
    }
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    ASSERT_NE(text, grey) << "the system's colours tell the two states apart";
    const ShownPixels shown(spin);
    ASSERT_TRUE(shown.Read());

    for (const auto& [button, points] :
         {std::pair{TUDBtnType::btNext, Points::Up}, std::pair{TUDBtnType::btPrev, Points::Down}}) {
        const char* which = button == TUDBtnType::btNext ? "the upper button" : "the lower button";
        const ButtonLook look(shown, upDown.ButtonRect(button), c.enabled ? text : grey,
                              c.enabled ? grey : text);
        EXPECT_EQ(look.Direction(), points)
            << which << ": the arrow's rows of " << (c.enabled ? "button text" : "grey text")
            << " are " << ::testing::PrintToString(look.arrowRows);
        EXPECT_EQ(look.otherColourPixels, 0) << which << ": pixels in the colour of the "
                                             << (c.enabled ? "disabled" : "enabled") << " state";
        EXPECT_EQ(look.sunken, c.held == button) << which << ": its edge sunk in, as a held one";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, SpinControlPainting,
                         ::testing::Values(PaintCase{"Enabled", true, std::nullopt},
                                           PaintCase{"UpperHeld", true, TUDBtnType::btNext},
                                           PaintCase{"LowerHeld", true, TUDBtnType::btPrev},
                                           PaintCase{"Disabled", false, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });
