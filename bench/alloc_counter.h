// Counts heap allocations of the benchmark program (operator new is replaced in alloc_counter.cpp).
#pragma once

namespace bench {
long Allocations();
}
