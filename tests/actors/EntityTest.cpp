/*
 * Checks the movement, rotation, overlap and animation code that game objects inherit, without
 * building a World. Box and Dummy are the smallest concrete subclasses; their fields are set
 * directly, one method is called, and the fields or the sprite are read back. The rotation tests
 * compare floats exactly, since the wrapped value has to match fmod's result bit for bit. The
 * animation tests call setAnimation repeatedly, because the frame counter moves on with each call.
 */
#include "actors/Actor.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

// The four edges are offsets from x and y, not world positions: left -10 with x = 20 puts the left
// edge at 10.
class Box : public CollidableEntity {
public:
    Box(float left, float top, float right, float bottom)
    {
        boxLeft = left, boxTop = top, boxRight = right, boxBottom = bottom;
    }
    EntityType getType() const override { return EntityType::Particle; }
};

class Dummy : public Actor {
public:
    EntityType getType() const override { return EntityType::Enemy; }
};

}  // namespace

TEST(Entity, MoveStepWrapsTheRotation)
{
    struct Row {
        float rotation, speed, expected;
    };
    // A sum of exactly 360 gives 0, but -360 gives 360: the negative branch computes 360 -
    // fmod(360, 360) = 360 - 0. The row 10 - 20 = -10 takes the same branch and gives 350.
    for (Row row : {Row{350, 20, 10}, Row{10, -20, 350}, Row{0, -360, 360}, Row{359, 1, 0}, Row{100, 720, 100}}) {
        Box box(0, 0, 0, 0);
        box.x = 1, box.y = 2, box.vx = 3, box.vy = -4;
        box.rotation = row.rotation;
        box.rotationSpeed = row.speed;
        box.moveStep();
        EXPECT_EQ(box.rotation, row.expected) << row.rotation << " + " << row.speed;
        EXPECT_EQ(box.x, 4);
        EXPECT_EQ(box.y, -2);
    }
}

// The wrap takes shortcuts within a turn either way; they must give fmod's very bits.
TEST(Entity, TheRotationWrapIsFmodToTheBit)
{
    // Negative sums land above 0 and up to 360, the others from 0 to just under 360. A sum of -0.0
    // is not below 0, so fmod returns it with its sign.
    auto reference = [](float rotation, float step) {
        const float sum = rotation + step;
        return sum < 0 ? 360.0f - std::fmod(-sum, 360.0f) : std::fmod(sum, 360.0f);
    };
    std::vector<std::pair<float, float>> cases;
    // With a rotation of 0 the sum is the step itself, so these cases hit each turn boundary and
    // the nearest float on either side, where a shortcut would pick the wrong branch.
    for (float edge : {0.0f, 360.0f, 720.0f, -360.0f, -720.0f})
        for (float near : {std::nextafter(edge, -1e9f), edge, std::nextafter(edge, 1e9f)})
            cases.push_back({0.0f, near});
    cases.push_back({-0.0f, 0.0f});
    cases.push_back({0.0f, -0.0f});
    cases.push_back({-0.0f, -0.0f});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(0, 360), step(-1500, 1500);
    for (int i = 0; i < 100000; ++i)
        cases.push_back({angle(random), step(random)});
    // Comparing bits tells -0.0 from 0.0, which == would not. ASSERT stops at the first mismatch
    // rather than printing up to 100,000 of them.
    for (const auto& [rotation, step] : cases)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(wrappedRotation(rotation, step)),
                  std::bit_cast<std::uint32_t>(reference(rotation, step)))
            << rotation << " + " << step;
}

TEST(Entity, BoxesOverlapOnlyWithPositiveArea)
{
    Box a(-10, -10, 10, 10);
    Box b(-10, -10, 10, 10);
    b.x = 20;  // shares the edge x = 10
    EXPECT_FALSE(overlaps(a, b));
    // The left edge is now at 9.9, a tenth inside the other box.
    b.x = 19.9f;
    EXPECT_TRUE(overlaps(a, b));
    b.y = 20;  // now only corners meet
    EXPECT_FALSE(overlaps(a, b));
    b.y = -19.9f;
    EXPECT_TRUE(overlaps(b, a));
}

TEST(Actor, AnimationAdvancesEveryDurationPlusOneCallsAndWraps)
{
    const Picture first = sizedPicture(10, 20), second = sizedPicture(10, 20);
    Dummy actor;
    // A duration of 3 shows a picture for four calls: calls 0 to 3 show the first, 4 to 7 the
    // second, and call 8 wraps to the first.
    actor.animations[1] = {{&first, 3}, {&second, 3}};
    actor.animations[2] = {{&second, 6000}};

    std::vector<const sf::Texture*> shown;
    for (int call = 0; call < 9; ++call) {
        actor.setAnimation(1, 2);
        shown.push_back(actor.sprite.getTexture());
    }
    const sf::Texture* const one = first.texture();
    const sf::Texture* const two = second.texture();
    const std::vector<const sf::Texture*> expected = {one, one, one, one, two, two, two, two, one};
    EXPECT_EQ(shown, expected);

    // Switching back and forth restarts each animation at its first frame.
    for (int call = 0; call < 4; ++call) {
        // Even calls pick animation 2 and odd calls 1, so the animation changes every time and no
        // frame count may carry over.
        actor.setAnimation(call % 2 ? 1 : 2, 2);
        EXPECT_EQ(actor.frameIndex, 0);
        EXPECT_EQ(actor.sprite.getTexture(), call % 2 ? one : two);
    }
}

TEST(Actor, FacingMirrorsThePictureAndOriginsFollowTheOverrides)
{
    const Picture image = sizedPicture(30, 40);
    Dummy actor;
    actor.animations[0] = {{&image, 6000}};

    actor.setAnimation(0, 0);
    // Facing 0 is the mirrored one: the rectangle starts at the right edge, 30, and its width of
    // -30 reads the picture backwards.
    EXPECT_EQ(actor.sprite.getTextureRect(), sf::IntRect(30, 0, -30, 40));
    EXPECT_EQ(actor.sprite.getOrigin(), sf::Vector2f(15, 40));  // the middle of the bottom edge
    // A facing of 2 keeps the current one, here still 0 from the call before.
    actor.setAnimation(0, 2);
    EXPECT_EQ(actor.facing, 0);
    EXPECT_EQ(actor.sprite.getTextureRect(), sf::IntRect(30, 0, -30, 40));
    actor.setAnimation(0, 1);
    EXPECT_EQ(actor.sprite.getTextureRect(), sf::IntRect(0, 0, 30, 40));

    Dummy anchored;
    // An override of 0 has to count as set; otherwise the origin's x would fall back to half the
    // width, 15.
    anchored.centerOverrideX = 0;
    anchored.centerOverrideY = 33;
    anchored.animations[0] = {{&image, 6000}};
    anchored.setAnimation(0, 1);
    EXPECT_EQ(anchored.sprite.getOrigin(), sf::Vector2f(0, 33));
}
