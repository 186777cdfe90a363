// A picture or recording of the player's language where the data has one, the English one file by
// file where it has not.
#include "app/LocalisedFiles.h"

#include "app/Language.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

TEST(LocalisedFiles, EachFileFallsBackToEnglishOnItsOwn)
{
    ScratchDir dir;
    for (const char* file : {"images/screens/howto.png", "images/de/screens/howto.png", "images/screens/settings.png",
                             "sounds/menu/save2.ogg", "sounds/de/menu/save2.ogg", "images/ru/screens/howto.png",
                             "music/track.ogg", "music/de/track.ogg"})
        writeFile(dir.path() / file, "x");
    struct Row {
        const char* language;
        const char* asked;
        const char* file;
    } rows[] = {
        {"de", "./images/screens/howto.png", "./images/de/screens/howto.png"},
        {"de", "./sounds/menu/save2.ogg", "./sounds/de/menu/save2.ogg"},
        {"de", "./images/screens/settings.png", "./images/screens/settings.png"},  // missing in German
        {"de", "./music/track.ogg", "./music/track.ogg"},                          // music has no words
        {"fr", "./images/screens/howto.png", "./images/screens/howto.png"},        // no French files at all
        {"ru", "./images/screens/howto.png", "./images/ru/screens/howto.png"},
        {"en", "./images/screens/howto.png", "./images/screens/howto.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.asked);
        useLanguage(row.language);
        EXPECT_EQ(localisedFile(row.asked), row.file);
        EXPECT_EQ(localisedFile(row.asked), row.file);  // as kept from the first answer
    }
    useLanguage("en");
}
