#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/wait.h>
#endif

namespace QRV::Platform {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator stands in for the C library's
#else
constexpr bool kOwnAllocator = false;
#endif

// After a big block has been freed, smaller blocks above the bar still leave nothing behind in the
// heap once freed (the C library's default raises the bar to the big block's size: the smaller
// ones then grow the heap, which keeps them after they are freed).
TEST(HeapPolicy, BlocksAboveTheBarLeaveNothingInTheHeapWhateverWasFreedBefore) {
#if defined(__GLIBC__)
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
    SetHeapPolicy();
    // Through volatile pointers: the compiler may not drop an allocation it sees go unused.
    void* volatile big = std::malloc(8u << 20);
    std::free(big);
    for (const size_t size : {kOwnMappingBytes * 2, size_t{1} << 20, size_t{3} << 20}) {
        ReturnFreedHeap();
        const size_t heapBefore = mallinfo2().arena;
        void* volatile block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        std::free(block);
        EXPECT_LT(mallinfo2().arena, heapBefore + size / 2) << size << " bytes";
    }
#else
    GTEST_SKIP() << "not the GNU C library";
#endif
}

#if defined(__GLIBC__)
// How many heaps (arenas) the C library holds now, from its own report.
int HeapCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    if (report == nullptr) return -1;
    malloc_info(0, report);
    std::fclose(report);
    int count = 0;
    for (std::string_view rest(text, size); rest.find("<heap nr=") != std::string_view::npos;) {
        rest.remove_prefix(rest.find("<heap nr=") + 1);
        ++count;
    }
    std::free(text);
    return count;
}

// Threads that allocate side by side, all alive at once: each would get a heap of its own.
void AllocateOnThreads(int threads) {
    std::barrier allAllocated(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&allAllocated] {
            void* volatile block = std::malloc(64);
            allAllocated.arrive_and_wait();
            std::free(block);
        });
    }
    for (std::thread& worker : workers) worker.join();
}
#endif

// Six threads allocating at once share at most two heaps. A fresh process (the death test's own)
// counts the heaps: the tests before this one have started threads, and heaps are never given back.
TEST(HeapPolicyThreadedDeathTest, ThreadsShareAtMostTwoHeaps) {
#if defined(__GLIBC__)
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto heapsWithPolicy = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 2; };
    EXPECT_EXIT(
        {
            SetHeapPolicy();
            AllocateOnThreads(6);
            std::_Exit(HeapCount());
        },
        heapsWithPolicy, "");
    // The count itself is sound: without the policy the same threads take more heaps than that.
    EXPECT_EXIT(
        {
            AllocateOnThreads(6);
            std::_Exit(HeapCount());
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) > 2; }, "");
#else
    GTEST_SKIP() << "not the GNU C library";
#endif
}

}  // namespace
}  // namespace QRV::Platform
