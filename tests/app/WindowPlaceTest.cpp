// The window out of full screen: the size and place it had, fitted to the desktop it opens on.
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

TEST(WindowPlace, KeptOnTheDesktopAndNoSmallerThanTheSmallest)
{
    using Position = std::optional<sf::Vector2i>;
    // The middle is half the spare room: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240. Past
    // the right and bottom edges the place is pulled back to 1920 - 640 = 1280 and 1080 - 480 =
    // 600. The desktop's size outranks the smallest window's, so on 320 × 240 the window shrinks
    // below 400 × 300.
    const struct {
        const char* name;
        // Without a position the window is centred.
        WindowPlace kept;
        sf::Vector2u desktop;
        WindowPlace placed;
    } rows[] = {
        {"a first window: 800 x 600 in the middle", {}, {1920, 1080}, {{800, 600}, Position({560, 240})}},
        {"where it was", {{1024, 700}, Position({30, 40})}, {1920, 1080}, {{1024, 700}, Position({30, 40})}},
        {"off the right and the bottom", {{640, 480}, Position({1800, 1000})}, {1920, 1080},
         {{640, 480}, Position({1280, 600})}},
        {"off the left and the top", {{640, 480}, Position({-300, -5})}, {1920, 1080}, {{640, 480}, Position({0, 0})}},
        {"too small", {{120, 90}, Position({10, 10})}, {1920, 1080}, {{400, 300}, Position({10, 10})}},
        {"larger than a smaller desktop now", {{2560, 1400}, Position({100, 100})}, {1366, 768},
         {{1366, 768}, Position({0, 0})}},
        {"a desktop smaller than the smallest window", {}, {320, 240}, {{320, 240}, Position({0, 0})}},
        {"the test display", {{800, 600}, std::nullopt}, {800, 600}, {{800, 600}, Position({0, 0})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const WindowPlace placed = placedOnDesktop(row.kept, row.desktop);
        EXPECT_EQ(placed.size, row.placed.size);
        EXPECT_EQ(placed.position, row.placed.position);
    }
    // Each side is raised on its own: 200 grows to 400 while 900, already above 300, stays. No
    // desktop limits the result here.
    EXPECT_EQ(atLeastSmallest({200, 900}), sf::Vector2u(400, 900));
}
