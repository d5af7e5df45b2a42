/*
 * Checks that components can be looked up by an interface they implement as well as by their
 * class. Several classes carry the same interface at different offsets, so each look-up must
 * return a pointer adjusted for the object's actual class. Look-ups are repeated because later
 * ones answer from remembered results, for hits and misses alike.
 */
#include "support/TestWorld.h"

#include "engine/Component.h"
#include "engine/ComponentCast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Interfaces that sit behind the component part, so a cast moves the pointer.
struct ICounter {
    virtual ~ICounter() = default;
    virtual int Count() const = 0;
};
struct ILabel {
    virtual ~ILabel() = default;
    int label = 0;
};

struct Plain : Component {};
struct Counter : Component, ICounter {
    int count = 0;
    int Count() const override { return count; }
};
// Another class with the same interface at a different place in the object.
struct LabelledCounter : Component, ILabel, ICounter {
    int Count() const override { return label * 10; }
};
// Inherits the interface through Counter, so it must be found both as ICounter and as its own
// class.
struct SpecialCounter : Counter {};

}  // namespace

TEST(ComponentCastTest, FindsTheRightPartOfEveryObjectOnRepeatedLookUps) {
    TestWorld t;
    SceneObject& root = t.world.CreateObject("Root");
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i) {
        SceneObject& child = root.AddChild("Child");
        child.AddComponent<Plain>();
        child.AddComponent<Counter>().count = i;
        child.AddComponent<LabelledCounter>().label = i;
        child.AddComponent<SpecialCounter>().count = 100 + i;
        // Children come in order, and within each the components in the order added: 0, 0, 100, 1,
        // 10, 101, 2, 20, 102. Plain adds nothing.
        expected.insert(expected.end(), {i, i * 10, 100 + i});
    }
    // Twice: the second walk answers from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<ICounter*> counters;
        root.GetComponentsInChildren(counters);
        std::vector<int> counts;
        for (const ICounter* counter : counters) {
            counts.push_back(counter->Count());
        }
        EXPECT_EQ(counts, expected) << "pass " << pass;
        EXPECT_EQ(root.Child(2)->GetComponent<ILabel>()->label, 2);
        EXPECT_EQ(root.Child(1)->GetComponent<SpecialCounter>()->count, 101);
        // The root has no components of its own, and GetComponent does not search its children.
        EXPECT_EQ(root.GetComponent<ICounter>(), nullptr);
    }
    Component* plain = root.Child(0)->GetComponent<Plain>();
    // Asked twice so that a remembered miss is checked too.
    EXPECT_EQ(ComponentCast<ICounter>(plain), nullptr);
    EXPECT_EQ(ComponentCast<ICounter>(plain), nullptr);
    EXPECT_EQ(ComponentCast<ICounter>(nullptr), nullptr);
}
