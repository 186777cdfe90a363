// Where an installed game writes: the player's directory, chosen from the environment and made
// whole or not at all; and where it reads: the data directory found from its executable.

#include "app/Installation.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes a snapshot of names that can be compared before and after a call. It does not see the
// contents of files. The iterator does not follow links to directories, so dangling and looping
// links are simply listed as entries, and lexically_relative() works on the text alone without
// resolving them.
std::set<std::string> everythingBelow(const fs::path& directory)
{
    std::set<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        paths.insert(entry.path().lexically_relative(directory).string());
    return paths;
}

}  // namespace

// The two variables are passed in as arguments, so the test leaves the real environment alone. An
// empty or relative XDG_DATA_HOME counts as unset and HOME decides instead; "/home/me/" with its
// final slash gives the same path as "/home/me". A relative HOME is no use either, and then there
// is no directory at all.
TEST(Installation, TheUserDirectoryFollowsXdgDataHomeThenHome)
{
    const struct {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* expected;  // null: none
    } rows[] = {
        {"XDG_DATA_HOME first", "/srv/me/data", "/home/me", "/srv/me/data/varrok"},
        {"no XDG_DATA_HOME", nullptr, "/home/me", "/home/me/.local/share/varrok"},
        {"an empty one", "", "/home/me/", "/home/me/.local/share/varrok"},
        {"a relative one is ignored", "data", "/home/me", "/home/me/.local/share/varrok"},
        {"a relative HOME", nullptr, "me", nullptr},
        {"neither", nullptr, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string problem;
        const std::optional<fs::path> directory = userDirectory(row.xdgDataHome, row.home, problem);
        if (row.expected) {
            // An ASSERT, since the next line reads the value and must not run without one.
            ASSERT_TRUE(directory.has_value()) << problem;
            EXPECT_EQ(directory->string(), row.expected);
        } else {
            EXPECT_FALSE(directory.has_value());
            EXPECT_NE(problem.find("HOME"), std::string::npos) << problem;
        }
    }
}

TEST(Installation, TheUserDirectoryIsMadeWithItsParents)
{
    ScratchDir scratch;
    // The scratch directory starts empty, so the first run has to make home, .local, share and
    // varrok. The second run finds them all and must succeed just the same.
    const fs::path directory = scratch.path() / "home/.local/share/varrok";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "missing" : "there already");
        std::string problem;
        EXPECT_TRUE(prepareUserDirectory(directory, problem)) << problem;
        EXPECT_TRUE(fs::is_directory(directory));
    }
}

// Nothing is left behind: neither the directories made before the failure nor a change to the
// file in the way.
TEST(Installation, AnUnusableUserDirectoryIsRefusedWithNothingMade)
{
    const struct {
        const char* name;
        const char* file;       // a file put in the way, or null
        const char* directory;  // the player's directory
        const char* named;      // what the reason must name
    } rows[] = {
        {"a file at the directory", "varrok", "varrok", "varrok is not a directory"},
        {"a file at a parent", "home/.local", "home/.local/share/varrok", "home/.local is not a directory"},
        {"a name too long, below two new directories", nullptr, "home/share/", "File name too long"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir scratch;
        std::string directory = row.directory;
        // A final slash in a row asks for a last name of 300 letters, more than the 255 bytes that
        // common file systems allow. home and home/share can still be made before that name fails,
        // and the snapshots check that neither is left.
        if (directory.ends_with('/'))
            directory += std::string(300, 'x');
        if (row.file) {
            // A bare name such as "varrok" has no parent, and create_directories() must not be
            // given an empty path.
            if (fs::path(row.file).has_parent_path())
                fs::create_directories(fs::path(row.file).parent_path());
            writeFile(row.file, "mine");
        }
        // Taken after the obstacle is in place, so the obstacle belongs to what must still be
        // there afterwards.
        const std::set<std::string> before = everythingBelow(scratch.path());
        std::string problem;
        EXPECT_FALSE(prepareUserDirectory(scratch.path() / directory, problem));
        EXPECT_NE(problem.find(row.named), std::string::npos) << problem;
        // The reason has to fit on one line.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_EQ(everythingBelow(scratch.path()), before);
        if (row.file) {
            // The snapshots compare names only, so an overwritten file would show up only here.
            EXPECT_EQ(readFile(row.file), "mine");
        }
    }
}

// Links that lead nowhere and a log that cannot be a file are named for what they are.
TEST(Installation, ABrokenLinkOrALogThatIsNoFileIsNamed)
{
    const struct {
        const char* name;
        // A relative target is resolved from the directory of the link: varrok/log.txt leads to
        // varrok/old/log.txt. The reason must quote the target as the link has it, old/log.txt.
        std::vector<std::pair<const char*, const char*>> links;  // link, target
        const char* logDirectory;                               // a directory made where the log goes, or null
        const char* directory;
        const char* named;
    } rows[] = {
        {"a dangling link as the directory", {{"varrok", "gone"}}, nullptr, "varrok",
         "varrok is a link to gone, which does not exist"},
        {"a dangling link as a parent", {{"home", "nowhere/home"}}, nullptr, "home/.local/share/varrok",
         "home is a link to nowhere/home, which does not exist"},
        {"links in a loop", {{"a", "b"}, {"b", "a"}}, nullptr, "a/varrok", "a is a link in a loop"},
        {"a directory where the log goes", {}, "varrok/log.txt", "varrok", "varrok/log.txt is a directory"},
        {"a dangling link where the log goes", {{"varrok/log.txt", "old/log.txt"}}, nullptr, "varrok",
         "varrok/log.txt is a link to old/log.txt, which does not exist"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir scratch;
        for (const auto& [link, target] : row.links) {
            if (fs::path(link).has_parent_path())
                fs::create_directories(fs::path(link).parent_path());
            // The standard call takes the target first, the reverse of the pairs in the table. The
            // target need not exist, which is what makes dangling links and the loop of a and b
            // possible.
            fs::create_symlink(target, link);
        }
        if (row.logDirectory)
            fs::create_directories(row.logDirectory);
        const std::set<std::string> before = everythingBelow(scratch.path());
        std::string problem;
        EXPECT_FALSE(prepareUserDirectory(scratch.path() / row.directory, problem));
        EXPECT_NE(problem.find(row.named), std::string::npos) << problem;
        // Making a directory where a dangling link stands fails with "File exists", which would
        // mislead a player who sees nothing there. The reason must speak of the link instead.
        EXPECT_EQ(problem.find("File exists"), std::string::npos) << problem;
        EXPECT_EQ(everythingBelow(scratch.path()), before);
    }
}

// The relative part is applied to the folder of the executable: prefix/bin with ../share/varrok
// gives prefix/share/varrok. Paths compare by their text, so the result must come back with the
// ".." already resolved. A directory that does not exist, or an unknown executable, gives an empty
// path.
TEST(Installation, TheDataDirectoryIsFoundBesideTheExecutablesFolder)
{
    ScratchDir scratch;
    fs::create_directories("prefix/bin");
    writeFile("prefix/bin/varrok", "");
    const fs::path executable = scratch.path() / "prefix/bin/varrok";
    // This must come before the directory is made below, as the same call then gives a different
    // answer.
    EXPECT_EQ(installedDataDirectory(executable, "../share/varrok"), fs::path()) << "before it is installed";
    fs::create_directories("prefix/share/varrok");
    EXPECT_EQ(installedDataDirectory(executable, "../share/varrok"), scratch.path() / "prefix/share/varrok");
    EXPECT_EQ(installedDataDirectory(fs::path(), "../share/varrok"), fs::path()) << "no executable known";
}
