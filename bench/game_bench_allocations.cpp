// The global allocation functions of the game benchmark, replaced so that it can count
// what a game allocates. They live apart from the benchmark so that the compiler never
// inlines them into the code they watch.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zarn::bench {

std::atomic<bool> CountingAllocations{false};
std::atomic<long> Allocations{0};

}  // namespace zarn::bench

void* operator new(std::size_t size) {
    if (zarn::bench::CountingAllocations.load(std::memory_order_relaxed)) {
        zarn::bench::Allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
