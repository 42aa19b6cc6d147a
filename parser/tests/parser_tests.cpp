#include "parser/clsExprParser.h"

#include <gtest/gtest.h>

TEST(Smoke, Arithmetic) {
    parser::clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("2*(3+4)-5"));
    EXPECT_EQ(p.Eval(), 9);
}
