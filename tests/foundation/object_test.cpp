// Reference-counted objects: deleted exactly once, when the last reference goes.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engines/api/Object.h"

namespace {

// Counts its own deletions through a shared atomic, so each test can tell how often the destructor
// ran.
class CCounted : public NmObject::CObject {
public:
    explicit CCounted(std::atomic<int>* aDeleted) : m_pDeleted(aDeleted) {}
    ~CCounted() override { ++*m_pDeleted; }

private:
    std::atomic<int>* m_pDeleted;
};

TEST(Object, FreshObjectIsDeletedByItsOneRelease)
{
    std::atomic<int> deleted{0};
    // A new object starts with one reference, which its first Release gives up.
    NmObject::IObject* object = new CCounted(&deleted);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deleted, 1);
}

TEST(Object, LivesUntilTheLastReferenceIsReleased)
{
    std::atomic<int> deleted{0};
    NmObject::IObject* object = new CCounted(&deleted);
    EXPECT_EQ(object->AddRef(), 0);
    EXPECT_EQ(object->AddRef(), 0);
    object->Release();
    object->Release();
    // After two AddRef and two Release calls, the original reference still keeps it alive.
    EXPECT_EQ(deleted, 0);
    object->Release();
    EXPECT_EQ(deleted, 1);
}

// The engines hold and drop references from their own threads.
TEST(Object, ReferencesFromSeveralThreadsDeleteItExactlyOnce)
{
    // Fifty rounds give the threads' interleaving many chances to go wrong.
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> deleted{0};
        NmObject::IObject* object = new CCounted(&deleted);
        const int kThreads = 4;
        const int kRefs = 1000;
        // These references are added up front. Each loop step in a thread is one AddRef and two
        // Releases, a net loss of one, so the 4000 extra references are used up and only the
        // original one is left.
        for (int i = 0; i < kThreads * kRefs; ++i)
            object->AddRef();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([object] {
                for (int i = 0; i < kRefs; ++i) {
                    object->AddRef();
                    object->Release();
                    object->Release();
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(deleted, 0);
        // The last reference goes here, and the object must be deleted exactly once.
        object->Release();
        ASSERT_EQ(deleted, 1);
    }
}

} // namespace
