/*
 * Checks how long slides last and how a cutscene passes from one to the next. The tests add
 * slides, call start() once and then drive frame() by hand, reading the public picture, caption
 * and voice along the way. Time is counted in frames, 60 to the second, so no test waits for real
 * time.
 */
#include "performance/Cutscene.h"

#include "support/GameData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One channel at 44100 samples a second, so the sample count alone sets the duration: 0.5 s is
// 22050 samples.
sf::SoundBuffer lineOf(float seconds)
{
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * 44100), 1000);
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    return buffer;
}

}  // namespace

TEST(Cutscene, SlidesLastTheirLinePlusAFifthOfASecondAndAtLeastOne)
{
    EXPECT_FLOAT_EQ(slideLength(2.8f), 3.0f);
    EXPECT_FLOAT_EQ(slideLength(0.5f), 1.0f);
    // The sum and the minimum would give 1 here; a negative length yields 5 instead.
    EXPECT_FLOAT_EQ(slideLength(-1), 5.0f);
}

TEST(Cutscene, EachSlideFadesInShowsItsLineAndGivesWayOnTheNextFrame)
{
    ScratchDir dir;
    linkGameData(dir.path());
    // The slides are given the buffers' addresses, so the buffers are declared before the cutscene
    // and outlive it.
    const sf::SoundBuffer first = lineOf(2.8f), second = lineOf(0.5f);
    const Picture one = sizedPicture(100, 80), two = sizedPicture(60, 40);
    Cutscene cutscene;
    cutscene.addSlide(&first, one, "First words", true);
    cutscene.addSlide(&second, two, "", false);

    // start() shows the first slide, still fully transparent.
    cutscene.start();
    EXPECT_EQ(cutscene.picture.getTexture(), one.texture());
    EXPECT_EQ(cutscene.picture.getOrigin(), sf::Vector2f(50, 40));
    EXPECT_EQ(cutscene.caption.getString(), "First words");
    EXPECT_EQ(cutscene.caption.getStyle(), sf::Text::Italic);
    EXPECT_EQ(cutscene.picture.getColor().a, 0);
    EXPECT_EQ(cutscene.caption.getFillColor().a, 0);
    EXPECT_EQ(cutscene.voice.status(), sf::SoundSource::Playing);

    int frame = 0;
    while (cutscene.picture.getTexture() == one.texture() && frame < 400) {
        cutscene.frame();
        ++frame;
        if (frame == 30) {  // past the 0.3 s fade-in
            EXPECT_EQ(cutscene.picture.getColor().a, 255);
        }
    }
    EXPECT_EQ(frame, 181);  // 3.0 s of slide, the next one on the frame after
    EXPECT_EQ(cutscene.caption.getString(), "");
    EXPECT_EQ(cutscene.caption.getStyle(), sf::Text::Regular);

    while (cutscene.isRunning() && frame < 400) {
        cutscene.frame();
        ++frame;
    }
    // 181 + 60, because 0.5 + 0.2 = 0.7 s is raised to one second.
    EXPECT_EQ(frame, 241);  // the second slide lasts its minimum second
    EXPECT_TRUE(cutscene.isDone());
}

TEST(Cutscene, ALineTooWideForTheWindowIsNarrowedToFit)
{
    ScratchDir dir;
    linkGameData(dir.path());
    const Picture picture = sizedPicture(10, 10);
    Cutscene cutscene;
    cutscene.addSlide(nullptr, picture, "and he was elected by the people for his AWESOMENESS, truly and forever", true);
    cutscene.addSlide(nullptr, picture, "short", false);
    cutscene.start();
    EXPECT_LE(cutscene.caption.getGlobalBounds().width, 780.5f);
    EXPECT_GT(cutscene.caption.getGlobalBounds().width, 700);
    EXPECT_NEAR(cutscene.caption.getGlobalBounds().left + cutscene.caption.getGlobalBounds().width / 2, 400, 3);
    // These 301 calls carry the cutscene past the first slide. The scale must then be back at 1,
    // not kept from the narrowed caption.
    for (int frame = 0; frame <= 300; ++frame)
        cutscene.frame();
    EXPECT_EQ(cutscene.caption.getString(), "short");
    EXPECT_EQ(cutscene.caption.getScale(), sf::Vector2f(1, 1));
}
