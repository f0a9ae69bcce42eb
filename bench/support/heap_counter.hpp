#pragma once

namespace bench {

// Heap allocations made through operator new since the program started. The counting operator new
// lives in heap_counter.cpp; a benchmark program links it to check that steady frames allocate nothing.
long HeapAllocations();

}  // namespace bench
