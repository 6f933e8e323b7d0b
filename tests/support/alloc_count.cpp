// The test program's operator new and delete: plain malloc and free, with a per-thread count.
#include "support/alloc_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long gAllocations = 0;
}

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace orv::test {
long long AllocationCount() { return gAllocations; }
}  // namespace orv::test
