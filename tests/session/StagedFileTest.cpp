/*
 * Exercises TStagedFile on real files in a temporary directory: a test writes to Path(), then
 * either commits or lets the object go out of scope, and afterwards looks at the target and its
 * neighbours. The inner blocks matter, because those checks need the destructor to have run.
 * Names() lists the directory, so a stray file fails a test just as wrong content does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "session/StagedFile.h"
#include "tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A directory iterator gives its entries in no particular order, so the names are sorted before
// they are compared with a fixed list.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedFile, CommitReplacesTheTargetAndKeepsItsPermissions) {
    TTempDir dir;
    const std::string target = dir / "tour.ovl";
    WriteFile(target, "old");
    // Mode 0640 is set explicitly, so the comparison after the commit does not depend on the umask
    // the test runs under.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        TStagedFile file(target);
        EXPECT_NE(file.Path(), target);
        // A rename cannot cross file systems, so the staged file has to lie in the target's own
        // directory.
        EXPECT_EQ(fs::path(file.Path()).parent_path(), fs::path(target).parent_path());
        WriteFile(file.Path(), "new");
        EXPECT_EQ(ReadFile(target), "old");  // until the commit
        file.Commit();
    }
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir / ""), std::vector<std::string>{"tour.ovl"});
}

TEST(StagedFile, WithoutCommitTheTargetStaysAndNothingIsLeftBeside) {
    TTempDir dir;
    for (const bool exists : {true, false}) {
        const std::string target = dir / (exists ? "kept.ovl" : "absent.ovl");
        if (exists) WriteFile(target, "old");
        {
            TStagedFile file(target);
            WriteFile(file.Path(), "half written");
        }
        // An absent target and an empty one both read as "", so the exists check below is what
        // tells them apart.
        EXPECT_EQ(ReadFile(target), exists ? "old" : "");
        EXPECT_EQ(fs::exists(target), exists);
    }
    EXPECT_EQ(Names(dir / ""), std::vector<std::string>{"kept.ovl"});
}

// What a killed run left goes; nothing else beside the target is touched, however alike.
TEST(StagedFile, RemovesOnlyTheStagedFilesThatAnEarlierRunLeftOfTheSameTarget) {
    TTempDir dir;
    WriteFile(dir / "tour.ovl", "old");
    for (const char* name : {"tour.ovl.tmp-123", "tour.ovl.tmp-4294967295"}) WriteFile(dir / name, "left");
    for (const char* name :
         {"atour.ovl.tmp-1", "other.ovl.tmp-7", "tour.ovl.tmp-", "tour.ovl.tmp-12a", "tour.ovl.tmp-5.bak", "notes.txt"})
        WriteFile(dir / name, "someone's");
    // Both names fit the pattern of a leftover, digits and all, but a directory and a link are not
    // regular files and have to stay.
    fs::create_directory(dir / "tour.ovl.tmp-6");
    fs::create_symlink(dir / "notes.txt", dir / "tour.ovl.tmp-8");
    const std::vector<std::string> kept = {"atour.ovl.tmp-1",    "notes.txt",      "other.ovl.tmp-7",
                                           "tour.ovl",           "tour.ovl.tmp-",  "tour.ovl.tmp-12a",
                                           "tour.ovl.tmp-5.bak", "tour.ovl.tmp-6", "tour.ovl.tmp-8"};
    {
        TStagedFile file(dir / "tour.ovl");
        WriteFile(file.Path(), "new");
        std::vector<std::string> expected = kept;
        // The staged file's own name is not known beforehand, so it is taken from Path() and
        // sorted into the expected list.
        expected.push_back(fs::path(file.Path()).filename().string());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(dir / ""), expected);
    }
    EXPECT_EQ(Names(dir / ""), kept);
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "someone's");
}

// A device cannot be replaced by a file: it is written in place.
TEST(StagedFile, TargetThatIsNoRegularFileIsWrittenInPlace) {
    TStagedFile file("/dev/null");
    EXPECT_EQ(file.Path(), "/dev/null");
    file.Commit();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(StagedFile, SymbolicLinkKeepsPointingAtTheReplacedFile) {
    TTempDir dir;
    WriteFile(dir / "real.ovl", "old");
    fs::create_symlink(dir / "real.ovl", dir / "link.ovl");
    {
        TStagedFile file(dir / "link.ovl");
        WriteFile(file.Path(), "new");
        file.Commit();
    }
    // Replacing the link itself would leave a regular file at link.ovl and "old" in real.ovl.
    EXPECT_TRUE(fs::is_symlink(dir / "link.ovl"));
    EXPECT_EQ(ReadFile(dir / "real.ovl"), "new");
}

}  // namespace
