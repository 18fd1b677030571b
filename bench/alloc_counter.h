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

// Hunting aid: while on, every allocation's call stack is kept (same stacks counted together).
// DumpStacks writes them, most frequent first, resolved to functions and lines with addr2line
// (build with -g for lines), and forgets them. Nothing is kept while off.
void RecordStacks(bool on);
void DumpStacks(const char* path, double perFrameDivisor);
}  // namespace bench
