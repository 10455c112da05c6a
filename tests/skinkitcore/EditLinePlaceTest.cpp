#include "EditLinePlace.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* Name;
    int BoxTop, BoxBottom, ClientTop, ClientBottom, LineHeight;
    int Top, Bottom;
};

TEST(EditLinePlaceTest, TheLineIsCentredInTheBoxAndStaysInsideTheClientArea)
{
    const LineCase cases[] = {
        {"even rest", 0, 26, 0, 26, 16, 5, 21},
        {"odd rest: one row nearer the top", 0, 26, 0, 26, 19, 3, 22},
        {"screen coordinates", 100, 126, 100, 126, 16, 105, 121},
        {"exactly a line", 0, 19, 0, 19, 19, 0, 19},
        {"shorter than a line", 0, 12, 0, 12, 19, 0, 12},
        {"no font yet", 0, 26, 0, 26, 0, 0, 26},
        {"a border below the band's top", 0, 26, 6, 25, 16, 6, 22},
        {"a border cuts the band's bottom", 0, 26, 1, 20, 16, 5, 20},
        {"no client area", 0, 26, 0, 0, 16, 0, 0},
    };
    for (const LineCase& c : cases) {
        const EditLineBand band =
            CentredEditLine(c.BoxTop, c.BoxBottom, c.ClientTop, c.ClientBottom, c.LineHeight);
        EXPECT_EQ(c.Top, band.Top) << c.Name;
        EXPECT_EQ(c.Bottom, band.Bottom) << c.Name;
    }
}

}  // namespace
