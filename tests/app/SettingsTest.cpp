// The settings file's text: what it holds, what a line that cannot be used does, and writing it
// back.
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

// Runs the text of the settings file through the parser and the formatter, without touching the
// disk. Parsing starts from the defaults, takes over each line it can use, and reports the others
// by line number while it goes on with the rest. Key lines also affect one another, since a key
// belongs to one action at a time, and most of the harder rows are about who keeps it. The later
// tests check that reasons are printable, and that formatted settings parse back to equal ones.
TEST(Settings, TheFileAsGoodAndMalformedLines)
{
    using K = sf::Keyboard;
    struct Row {
        const char* name;
        const char* text;
        // Counted from 1, with blank lines and comments included, in the order in which the parser
        // reports them.
        std::vector<int> problemLines;
        std::function<void(const Settings&)> check;
    };
    const Settings defaults;
    const Row rows[] = {
        {"empty: every default", "", {}, [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"comments and blank lines", "# a comment\n\n; another\n   \n", {}, [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"every setting",
         "music_volume = 40\neffects_volume=75 %\r\nfullscreen = no\nscale = integer\njump = Up, MouseRight\n",
         {},
         [](const Settings& s) {
             // The lines of this row also vary in form: spaces around the equals sign may be
             // missing, a percent sign may follow a volume, and a carriage return before the line
             // break is ignored.
             EXPECT_EQ(s.musicVolume, 40);
             EXPECT_EQ(s.effectsVolume, 75);
             EXPECT_FALSE(s.fullscreen);
             EXPECT_EQ(s.scale, ScaleMode::Integer);
             EXPECT_EQ(s.bindings.of(Action::Jump)[0], Binding::key(K::Up));
             EXPECT_EQ(s.bindings.of(Action::Jump)[1], Binding::mouse(sf::Mouse::Right));
             // A line replaces the whole list of its action. Two keys were given, so the third
             // place is empty and holds no leftover default.
             EXPECT_TRUE(s.bindings.of(Action::Jump)[2].empty());
         }},
        {"a volume out of range and one that is no number", "music_volume = 140\neffects_volume = loud\n", {1, 2},
         [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"no equals sign, an unknown setting, a bad yes", "fullscreen\nspeed = 9\nfullscreen = maybe\n", {1, 2, 3},
         [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"a key with no name, a reserved key, five keys", "jump = Warp\nfire = F12\nrun_left = A, B, C, E, G\n", {1, 2, 3},
         [&](const Settings& s) { EXPECT_EQ(s.bindings, defaults.bindings); }},
        {"a key taken from a default moves; one taken by a line stays", "pause = Space\nfire = Space, MouseLeft\n", {2},
         [](const Settings& s) {
             EXPECT_EQ(s.bindings.actionOf(Binding::key(K::Space)), Action::Pause);
             EXPECT_EQ(s.bindings.actionOf(Binding::mouse(sf::Mouse::Left)), Action::Fire);
             EXPECT_EQ(s.bindings.actionOf(Binding::key(K::W)), Action::Jump);  // the rest of jump's defaults stay
         }},
        {"an empty list unbinds", "give_up =\n", {}, [](const Settings& s) {
             EXPECT_FALSE(s.bindings.actionOf(Binding::key(K::PageDown)));
         }},
        {"a good line after a bad one", "music_volume = -1\nmusic_volume = 30\n", {1},
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 30); }},
        {"a key a line gave to another action: the second keeps its default", "run_left = A\nrun_right = A\n", {2},
         [](const Settings& s) {
             EXPECT_EQ(s.bindings.of(Action::RunLeft), (ActionBindings{Binding::key(K::A)}));
             // The refused A was the only key on the line, which would leave run right with none,
             // so its defaults come back.
             EXPECT_EQ(s.bindings.of(Action::RunRight), actionInfo(Action::RunRight).defaults);
             // The line break in front makes the match start at the beginning of a line.
             EXPECT_NE(formatSettings(s).find("\nrun_right = D, L, Right\n"), std::string::npos) << formatSettings(s);
         }},
        {"of a default that lines took, what is left", "jump = D, L\nrun_right = Space, D\n", {2},
         [](const Settings& s) {
             // Jump's line took D and L from run right's defaults and, by naming its own keys, let
             // go of Space. Run right may therefore have Space, while D is refused. One usable key
             // is enough for the line to stand, so Right is not added from the defaults.
             EXPECT_EQ(s.bindings.of(Action::RunRight), (ActionBindings{Binding::key(K::Space)}));
             EXPECT_EQ(s.bindings.of(Action::Jump), (ActionBindings{Binding::key(K::D), Binding::key(K::L)}));
         }},
        {"no key for an action the game needs keeps its default", "jump =\nfire = ,\n", {1, 2},
         [&](const Settings& s) { EXPECT_EQ(s.bindings, defaults.bindings); }},
        {"the window and the flashes", "soft_flashes = yes\nwindow_size = 1024 x 768\nwindow_position = -20, 40\n", {},
         [](const Settings& s) {
             EXPECT_TRUE(s.softFlashes);
             EXPECT_EQ(s.windowed.size, sf::Vector2u(1024, 768));
             // A position may be negative, as for a window partly off the screen; a size is
             // unsigned, and the next row shows that zero is refused.
             EXPECT_EQ(s.windowed.position, sf::Vector2i(-20, 40));
         }},
        {"window lines that cannot be used",
         "window_size = 0 x 600\nwindow_size = big\nwindow_position = 10\nwindow_position = 5,x\n"
         "window_size = 99999999 x 2\nsoft_flashes = bright\n",
         {1, 2, 3, 4, 5, 6}, [&](const Settings& s) { EXPECT_EQ(s, defaults); }},
        {"a window centred again", "window_position = 30, 30\nwindow_position = centred\n", {},
         [](const Settings& s) { EXPECT_FALSE(s.windowed.position); }},
        {"a language, the system's, and one the game does not speak", "language = ru\nlanguage = system\nlanguage = xx\n",
         {3}, [](const Settings& s) { EXPECT_EQ(s.language, ""); }},
        {"a language", "language = de\n", {}, [](const Settings& s) { EXPECT_EQ(s.language, "de"); }},
        {"a byte-order mark is skipped", "\xEF\xBB\xBFmusic_volume = 40\n", {},
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 40); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<SettingsProblem> problems;
        const Settings settings = parseSettings(row.text, problems);
        std::vector<int> lines;
        for (const SettingsProblem& problem : problems)
            lines.push_back(problem.line);
        // Comparing whole lists also catches a line that is reported twice or a problem that no
        // row expects.
        EXPECT_EQ(lines, row.problemLines);
        row.check(settings);
    }
}

// A NUL byte or any other byte that is no printable text never reaches the log as it is.
TEST(Settings, BytesThatAreNoTextAreShownInHex)
{
    using namespace std::string_view_literals;
    std::vector<SettingsProblem> problems;
    // The view literal keeps its full length. As a plain C string the text would end at the NUL,
    // and the two lines after it would never be parsed.
    parseSettings("jump = W\0X\n\x01\xff = 3\nscale = fit\x1b[2J\n"sv, problems);
    ASSERT_EQ(problems.size(), 3u);
    // Each unprintable byte becomes \x and two capital hex digits, with the printable characters
    // around it unchanged, so the player can still find the place in the file.
    EXPECT_NE(problems[0].reason.find("W\\x00X"), std::string::npos) << problems[0].reason;
    EXPECT_NE(problems[1].reason.find("\\x01\\xFF"), std::string::npos) << problems[1].reason;
    EXPECT_NE(problems[2].reason.find("fit\\x1B[2J"), std::string::npos) << problems[2].reason;
    for (const SettingsProblem& problem : problems)
        for (const char c : problem.reason)
            EXPECT_TRUE(c >= ' ' && c <= '~') << problem.reason;
}

TEST(Settings, WrittenAndReadBackTheSame)
{
    Settings settings;
    settings.musicVolume = 20;
    settings.effectsVolume = 0;
    settings.fullscreen = false;
    settings.scale = ScaleMode::Integer;
    bind(settings.bindings, Action::Fire, 1, Binding::key(sf::Keyboard::LControl));
    bind(settings.bindings, Action::Jump, 0, Binding::key(sf::Keyboard::A));  // swapped with run left
    settings.softFlashes = true;
    settings.windowed = {{640, 480}, sf::Vector2i(-5, 12)};
    settings.language = "fr";
    std::vector<SettingsProblem> problems;
    // Equality covers every setting that the comparison knows, so a new setting has to be added to
    // both the formatter and the parser, or a changed value is lost here.
    EXPECT_EQ(parseSettings(formatSettings(settings), problems), settings);
    EXPECT_TRUE(problems.empty());
    std::vector<SettingsProblem> none;
    EXPECT_EQ(parseSettings(formatSettings(Settings()), none), Settings());

    // A key taken from another action's defaults leaves no gap that the file would close up.
    std::vector<SettingsProblem> some;
    const Settings taken = parseSettings("jump =\npause = Space, P\n", some);
    // Pause took Space from jump, and the keys after it move up. The file is a plain list that
    // cannot show an empty place, so a gap would vanish on reading back and the next check would
    // fail.
    EXPECT_EQ(taken.bindings.of(Action::Jump)[1], Binding::key(sf::Keyboard::I));
    EXPECT_EQ(parseSettings(formatSettings(taken), some), taken);
    // Keys a line took from run left and a later line let go are run left's again.
    const Settings letGo = parseSettings("jump = A, J, Left\njump = W\n", some);
    EXPECT_EQ(letGo.bindings.of(Action::RunLeft), actionInfo(Action::RunLeft).defaults);
    EXPECT_EQ(parseSettings(formatSettings(letGo), some), letGo);
}
