#include "support/allocation_meter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// glibc's allocator under its own names: what the definitions below hand every call on to.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void __libc_free(void *pointer);
void *__libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<bool> measuring{false};
std::atomic<qint64> held{0};
std::atomic<qint64> most{0};
std::atomic<qint64> largestRequest{0};

void raise(std::atomic<qint64> &value, qint64 to)
{
    qint64 seen = value.load(std::memory_order_relaxed);
    while (to > seen && !value.compare_exchange_weak(seen, to, std::memory_order_relaxed)) {
    }
}

void taken(void *pointer, size_t requested)
{
    if (!measuring.load(std::memory_order_relaxed))
        return;
    raise(largestRequest, qint64(requested));
    if (pointer)
        raise(most, held.fetch_add(qint64(malloc_usable_size(pointer)), std::memory_order_relaxed)
                        + qint64(malloc_usable_size(pointer)));
}

void given(void *pointer)
{
    // A block taken before the start lowers the count below its start: the peak stays an upper
    // bound of what the measured code added.
    if (pointer && measuring.load(std::memory_order_relaxed))
        held.fetch_sub(qint64(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void *malloc(size_t size)
{
    void *pointer = __libc_malloc(size);
    taken(pointer, size);
    return pointer;
}

void *calloc(size_t count, size_t size)
{
    void *pointer = __libc_calloc(count, size);
    taken(pointer, count * size);
    return pointer;
}

void *realloc(void *old, size_t size)
{
    given(old);
    void *pointer = __libc_realloc(old, size);
    if (!pointer && old && size)
        taken(old, 0);  // the old block is still held
    else
        taken(pointer, size);
    return pointer;
}

// Aligned blocks are counted too: freed through free, they would otherwise lower the count.
void *memalign(size_t alignment, size_t size)
{
    void *pointer = __libc_memalign(alignment, size);
    taken(pointer, size);
    return pointer;
}

void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void **out, size_t alignment, size_t size)
{
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *pointer = memalign(alignment, size);
    if (!pointer && size)
        return ENOMEM;
    *out = pointer;
    return 0;
}

void free(void *pointer)
{
    given(pointer);
    __libc_free(pointer);
}

}  // extern "C"

namespace AllocationMeter {

void start()
{
    measuring.store(false);
    held.store(0);
    most.store(0);
    largestRequest.store(0);
    measuring.store(true);
}

qint64 peak() { return most.load(); }

qint64 largest() { return largestRequest.load(); }

}  // namespace AllocationMeter
