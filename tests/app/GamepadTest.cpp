// Gamepads, through SDL's virtual joystick: connected and gone mid-level, running, aiming,
// firing and jumping, and a short level finished with the pad alone.
#include "app/Gamepad.h"

#include "actors/Player.h"
#include "app/EventPump.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "support/CapturedStream.h"
#include "support/GameData.h"
#include "world/HUD.h"
#include "world/World.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

TEST(Gamepad, SticksTriggersAndButtonsToTheHero)
{
    const PadState rest = padStateFrom(3000, -2000, 5000, -4000, 1000, 1000, false, false, false);
    EXPECT_EQ(rest.playerBits(), 0);  // worn sticks and resting triggers do nothing
    EXPECT_FALSE(rest.aim);
    EXPECT_EQ(padStateFrom(-32768, 0, 0, 0, 0, 0, false, false, false).playerBits(), InputLeft);
    EXPECT_EQ(padStateFrom(0, 0, 0, 0, 0, 0, false, false, true).playerBits(), InputRight);
    EXPECT_EQ(padStateFrom(0, 0, 0, 0, 0, 0, true, false, false).playerBits(), InputJump);
    EXPECT_EQ(padStateFrom(0, 0, 0, 0, 32767, 0, false, false, false).playerBits(), InputJump);
    EXPECT_EQ(padStateFrom(0, 0, 0, 0, 0, 32767, false, false, false).playerBits(), InputFire);
    const PadState aiming = padStateFrom(0, 0, 20000, -20000, 0, 0, false, false, false);
    ASSERT_TRUE(aiming.aim);
    EXPECT_NEAR(aiming.aim->x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(aiming.aim->y, -std::sqrt(0.5f), 1e-3f);
    EXPECT_EQ(padAimPoint(100, 200, {1, 0}), sf::Vector2f(280, 164));

    EXPECT_EQ(menuKeyOf(PadButton::A), sf::Keyboard::Space);
    EXPECT_EQ(menuKeyOf(PadButton::B), sf::Keyboard::Escape);
    EXPECT_EQ(menuKeyOf(PadButton::X), sf::Keyboard::F1);
    EXPECT_EQ(menuKeyOf(PadButton::Y), sf::Keyboard::F2);
    EXPECT_EQ(menuKeyOf(PadButton::RightShoulder), sf::Keyboard::F3);
}

namespace {

// A pad that only SDL knows of, plugged in for the test's length.
class VirtualPad {
public:
    VirtualPad()
    {
        Gamepads::instance().start();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Varrok Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }

    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick_, which, down); }
    void axis(SDL_GameControllerAxis which, short value) { SDL_JoystickSetVirtualAxis(joystick_, which, value); }
    void unplug()
    {
        if (!joystick_)
            return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }
    bool plugged() const { return joystick_ != nullptr; }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadLevelTest : public WorldTest {
protected:
    GamepadLevelTest()
    {
        useTestWindow();
        EventPump::setPadsAsKeys(false);
    }
    ~GamepadLevelTest() override
    {
        run.reset();
        pad.unplug();
        Gamepads::instance().poll();
        EventPump::setPadsAsKeys(true);
    }

    LevelRun& start(const std::vector<std::string>& rows)
    {
        writeFile("level2.lvl", levelText(rows, {startAt(200, 191.97f)}));
        flow.level = 2;
        run = std::make_unique<LevelRun>(flow, 1);
        run->world().setRandomSpawning(false);
        return *run;
    }

    // One frame read from the window and the pads as the game reads it.
    LevelRun::Outcome frame()
    {
        // Other test programs' windows may take the keyboard; this test is about the pads.
        while (EventPump::next()) {
        }
        EventPump::resetFocus();
        WindowRequests requests;
        const FrameInput input = run->readInput(requests);
        return run->step(input);
    }

    Player& hero() { return run->world().hero(); }

    VirtualPad pad;
    FlowState flow;
    std::unique_ptr<LevelRun> run;
};

const std::vector<std::string> road = {"                    ", "                    ", "                 WWW",
                                       "FFFFFFFFFFFFFFFFFFFF"};

}  // namespace

TEST_F(GamepadLevelTest, ConnectedItRunsAimsFiresAndJumpsAndGoneNothingSticks)
{
    {
        CapturedOutput log;
        Gamepads::instance().poll();
        EXPECT_NE(log.text().find("gamepad connected: Varrok Test Pad"), std::string::npos) << log.text();
    }
    ASSERT_TRUE(Gamepads::instance().connected());
    start(road);
    for (int i = 0; i < 5; ++i)
        frame();

    // The right stick aims on a circle around him, and the aim holds where the stick left it.
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    frame();
    // Aimed from where he stood when the frame began.
    EXPECT_NEAR(hero().targetX - hero().x, 180, std::abs(hero().vx) + 1);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const float x = hero().x;
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_GT(hero().x, x + 20);
    EXPECT_GT(hero().vx, 0);
    // Aimed from where he stood when the frame began.
    EXPECT_NEAR(hero().targetX - hero().x, 180, std::abs(hero().vx) + 1);

    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(currentWorld->stats().shots, 0);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    bool rose = false;
    for (int i = 0; i < 10; ++i) {
        frame();
        rose = rose || hero().vy < 0;
    }
    EXPECT_TRUE(rose);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);

    // Unplugged while he runs: he stops, nothing held sticks.
    {
        CapturedOutput log;
        pad.unplug();
        frame();
        EXPECT_NE(log.text().find("gamepad disconnected: Varrok Test Pad"), std::string::npos) << log.text();
    }
    EXPECT_FALSE(Gamepads::instance().connected());
    for (int i = 0; i < 60; ++i)
        frame();
    const float stopped = hero().x;
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(hero().x, stopped);
    EXPECT_EQ(hero().vx, 0);
}

TEST_F(GamepadLevelTest, AShortLevelIsFinishedWithThePadAlone)
{
    // A block in the way: he has to jump it.
    LevelRun& level = start({"                    ", "                    ", "          F      WWW",
                             "FFFFFFFFFFFFFFFFFFFF"});
    Gamepads::instance().poll();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    int frames = 0;
    while (outcome == LevelRun::Outcome::Running && frames < 1500) {
        // Jump when the block is near, let go at the top, as a thumb would.
        pad.button(SDL_CONTROLLER_BUTTON_A, hero().x > 520 && hero().x < 640 && frames % 40 < 20);
        outcome = frame();
        ++frames;
    }
    EXPECT_EQ(outcome, LevelRun::Outcome::Completed) << "after " << frames << " frames at x " << hero().x;
    EXPECT_FALSE(flow.cheatedThisLevel);
    (void)level;
}
