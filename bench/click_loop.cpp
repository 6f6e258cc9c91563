// Makes N clicks through the core (press, release, step, handler, caption) and prints the heap
// before and after. Run under callgrind with two values of N, the difference in instructions
// divided by the difference in clicks is the cost of one click.
#include "alloc_counter.h"
#include "headless_program.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long clicks = argc > 1 ? std::atol(argv[1]) : 1000;
    HeadlessProgram program;
    // Warm up: the caption and field strings reach their final capacity.
    for (int i = 0; i < 10; ++i)
        program.ClickPair();
    const auto before = CurrentHeap();
    for (long i = 0; i < clicks / 2; ++i)
        program.ClickPair();
    const auto after = CurrentHeap();
    std::printf("clicks %ld allocations/click %.2f live blocks %zu -> %zu live bytes %zu -> %zu\n",
                clicks,
                clicks ? static_cast<double>(after.allocations - before.allocations) /
                             static_cast<double>(clicks)
                       : 0.0,
                before.liveBlocks, after.liveBlocks, before.liveBytes, after.liveBytes);
    return 0;
}
