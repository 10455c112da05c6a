#include "CMenuRequests.h"

#include <gtest/gtest.h>

TEST(MenuRequests, ARequestOpensOnceUnlessAClosePassedIt)
{
    CMenuRequests menus;
    const uint16_t first = menus.Request();
    EXPECT_TRUE(menus.Serve(first));
    EXPECT_FALSE(menus.Serve(first)) << "served twice";
    EXPECT_TRUE(menus.Close(true));
    EXPECT_FALSE(menus.Close(false)) << "nothing shown or asked for";

    // The click that closes arrives before the request it cancels.
    const uint16_t overtaken = menus.Request();
    EXPECT_TRUE(menus.Close(false)) << "a menu asked for counts as open";
    EXPECT_FALSE(menus.Serve(overtaken));

    // Two clicks' requests: only the later one opens.
    const uint16_t older = menus.Request();
    const uint16_t newer = menus.Request();
    EXPECT_FALSE(menus.Serve(older));
    EXPECT_TRUE(menus.Serve(newer));
}
