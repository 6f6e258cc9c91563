// The global allocation functions replaced, each counting the blocks and bytes it hands out and
// takes back.
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
std::size_t liveBlocks = 0;
std::size_t liveBytes = 0;

// Each block carries its size in front, so that the bytes can be given back when it is freed.
constexpr std::size_t Header = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    // The caller's pointer starts Header bytes in, which keeps it aligned for std::max_align_t.
    auto* raw = static_cast<unsigned char*>(std::malloc(size + Header));
    if (!raw) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(raw) = size;
    ++allocations;
    ++liveBlocks;
    liveBytes += size;
    return raw + Header;
}

void Free(void* p) noexcept {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - Header;
    --liveBlocks;
    // Read from the block itself, so the sized deletes can ignore their argument.
    liveBytes -= *reinterpret_cast<std::size_t*>(raw);
    std::free(raw);
}
} // namespace

HeapFigures CurrentHeap() {
    return {allocations, liveBlocks, liveBytes};
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
