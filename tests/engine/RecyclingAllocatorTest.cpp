/*
 * Checks that memory given back to the allocator is reused, and that arrays, large numbers of
 * blocks and frees from another thread work too. Single nodes go through std::allocate_shared,
 * which rebinds the allocator to a type holding both the node and its reference counts.
 */
#include "engine/RecyclingAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Node {
    std::string name;
    std::vector<int> values;
};

TEST(RecyclingAllocatorTest, AGivenBackBlockIsHandedOutAgainWithAFreshObject) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks go to the heap under AddressSanitizer";
#endif
    const RecyclingAllocator<Node> allocator;
    auto first = std::allocate_shared<Node>(allocator, Node{"first", {1, 2, 3}});
    // Kept only to compare addresses; it must not be read through after the reset.
    const void* place = first.get();
    first.reset();
    auto second = std::allocate_shared<Node>(allocator);
    EXPECT_EQ(second.get(), place);
    EXPECT_TRUE(second->name.empty());
    EXPECT_TRUE(second->values.empty());
}

TEST(RecyclingAllocatorTest, ArraysAndManyBlocksAndOtherThreadsStayUsable) {
    RecyclingAllocator<Node> allocator;
    // Raw memory for three nodes: none is constructed, so none has to be destroyed before it is
    // given back.
    Node* array = allocator.allocate(3);
    allocator.deallocate(array, 3);
    // More blocks than the list keeps, made on this thread and freed on another.
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 5000; ++i) {
        nodes.push_back(std::allocate_shared<Node>(allocator, Node{std::to_string(i), {i}}));
    }
    // The join comes before the vector is filled again, so two threads never use it at once.
    std::thread([&nodes] { nodes.clear(); }).join();
    for (int i = 0; i < 5000; ++i) {
        nodes.push_back(std::allocate_shared<Node>(allocator, Node{std::to_string(i), {i}}));
    }
    EXPECT_EQ(nodes.back()->name, "4999");
    EXPECT_EQ(nodes.front()->values, std::vector<int>{0});
}

}  // namespace
