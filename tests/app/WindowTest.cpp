#include "app/Window.h"

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

const Clock::duration period = microseconds(16667);

}  // namespace

TEST(FrameLimit, FramesKeepToTheirScheduleAndALateOneStartsItAnew)
{
    const Clock::time_point due = Clock::time_point{} + std::chrono::seconds(100);
    struct Row {
        const char* name;
        Clock::duration shownAfterDue;  // when the frame was shown, from when it was due
        Clock::duration nextAfterDue;   // when the next frame is due, from the same
    };
    const Row rows[] = {
        {"shown early: the next waits for its time", microseconds(3000), period},
        {"a little late: no wait, the schedule holds", period + microseconds(2000), period},
        {"a quarter period late: still held", period + period / 4, period},
        {"later: anew from when it was shown", period + period / 4 + microseconds(1), period + period / 4 + microseconds(1)},
        {"several frames late", 5 * period, 5 * period},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nextFrameDue(due, due + row.shownAfterDue, period) - due, row.nextAfterDue);
    }
}

// Waking up a little late every frame must not add up: 600 frames take ten seconds, not more.
TEST(FrameLimit, WaitsThatOvershootDoNotSlowTheGame)
{
    Clock::time_point due{};
    Clock::time_point now = due;
    for (int frame = 0; frame < 600; ++frame) {
        now += microseconds(4000);  // the frame's work
        due = nextFrameDue(due, now, period);
        now = std::max(now, due) + microseconds(300);  // the sleep ends late
    }
    EXPECT_LT(now - Clock::time_point{}, 600 * period + microseconds(1000));
}
