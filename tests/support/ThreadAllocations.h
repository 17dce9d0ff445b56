#pragma once
// Counts the heap allocations made on each thread, and the bytes they asked for, by replacing
// the global operator new.
// The replacements are definitions: include this header in exactly one source file of an
// executable.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ParlaTest {
// Allocations made on the current thread so far, and the bytes they asked for.
inline thread_local long t_Allocations = 0;
inline thread_local long long t_AllocatedBytes = 0;
} // namespace ParlaTest

void* operator new(std::size_t aSize)
{
    ++ParlaTest::t_Allocations;
    ParlaTest::t_AllocatedBytes += (long long)aSize;
    if (void* p = std::malloc(aSize ? aSize : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize) { return operator new(aSize); }
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept
{
    ++ParlaTest::t_Allocations;
    ParlaTest::t_AllocatedBytes += (long long)aSize;
    return std::malloc(aSize ? aSize : 1);
}
void* operator new[](std::size_t aSize, const std::nothrow_t& aTag) noexcept { return operator new(aSize, aTag); }
void operator delete(void* aPtr) noexcept { std::free(aPtr); }
void operator delete[](void* aPtr) noexcept { std::free(aPtr); }
void operator delete(void* aPtr, std::size_t) noexcept { std::free(aPtr); }
void operator delete[](void* aPtr, std::size_t) noexcept { std::free(aPtr); }
