#include "engine/RememberedCast.h"

#include <gtest/gtest.h>

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Other {
    virtual ~Other() = default;
    int other = 0;
};
struct Wanted {
    virtual ~Wanted() = default;
    int wanted = 0;
};
// The wanted part lies behind another base, so its address differs from the object's.
struct Behind : Other, Base, Wanted {};
struct Derived : Behind {};
struct Plain : Base {};

}  // namespace

TEST(RememberedCastTest, AnswersAsDynamicCastDoesForEveryClassAskedAgainAndAgain) {
    Behind behind;
    Derived derived;
    Plain plain;
    const Base* objects[] = {&behind, &plain, &derived, &plain, &behind, &derived};
    // Asked twice over: the second time the remembered answers are used.
    for (int round = 0; round < 2; ++round) {
        for (const Base* object : objects) {
            EXPECT_EQ((RememberedCast<Wanted, Base>::Of(object)), dynamic_cast<const Wanted*>(object));
        }
    }
    EXPECT_NE((RememberedCast<Wanted, Base>::Of(&behind)), nullptr);
    EXPECT_EQ((RememberedCast<Wanted, Base>::Of(&plain)), nullptr);
    EXPECT_EQ((RememberedCast<Wanted, Base>::Of(static_cast<const Base*>(nullptr))), nullptr);
}
