// Live heap figures of the process, kept by replacing the global allocation functions.
#pragma once

#include <cstddef>

struct HeapFigures {
    std::size_t allocations; // calls to operator new so far
    std::size_t liveBlocks;  // blocks allocated and not yet freed
    std::size_t liveBytes;
};

HeapFigures CurrentHeap();
