#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// The harness itself: a fresh database copied from the template answers.
TEST(Harness, FreshDatabaseFromTemplate) {
    qalta::test::TestDatabase db("smoke");
    EXPECT_EQ(db.scalar("select 40 + 2"), "42");
}
