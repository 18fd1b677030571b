// Counts heap allocations of the whole benchmark process: every malloc-family call of C and C++
// code (operator new ends in malloc), interposed in alloc_counter.cpp.
#pragma once

namespace bench {
// Every allocation so far.
long Allocations();
// The part of Allocations() whose caller is the SDL library itself (the renderer backend).
long BackendAllocations();
// Finds where the SDL library sits in memory, so its own allocations can be told apart. Call
// once before counting (never from inside an allocation).
void NoteBackendLibrary();

// With VEXLOR_BENCH_STACKS set, the caller stacks of allocations made outside SDL while recording
// is on are kept (with VEXLOR_BENCH_STACKS=sdl, those SDL makes itself) (a fixed table, so recording allocates nothing itself); PrintStacks writes them
// to stderr, most frequent first, resolved with addr2line.
bool StacksWanted();
void RecordStacks(bool on);
// Takes back what was recorded since recording was last switched on (a frame that left the level).
void DropRecentStacks();
void PrintStacks(long frames);
}  // namespace bench
