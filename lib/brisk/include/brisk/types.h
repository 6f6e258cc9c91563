// Plain value types shared by the core and its back ends.
#pragma once

#include <cstdint>

namespace brisk {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Places and sizes of controls lie within this many pixels of the origin: far beyond any screen,
// and small enough that sums of places along a chain of parents never leave 32 bits.
constexpr int CoordinateLimit = 1 << 24;

// A half-open rectangle: the left and top edges are inside, the right and bottom edges are not.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static TRect FromBounds(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    TRect Offset(TPoint by) const { return {Left + by.X, Top + by.Y, Right + by.X, Bottom + by.Y}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// Keys the core reacts to; a back end maps everything else to Other.
enum class Key { Other, Left, Up, Right, Down, Tab };

// Modifier keys held while a key goes down.
enum class Modifiers : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4, LeftWin = 8 };

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Any(Modifiers m) {
    return m != Modifiers::None;
}

} // namespace brisk
