/*
 * Checks that new content is written beside its target and takes the target's place only on
 * Commit(). The tests on regular files write through Path(), then let the TStagedFile go out of
 * scope before they look at the outcome, because leftovers can be judged only after the destructor
 * has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "session/StagedFile.h"
#include "tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedFile, CommitReplacesTheTargetAndKeepsItsPermissions) {
    TTempDir dir;
    const std::string target = dir / "tour.ovl";
    WriteFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        TStagedFile file(target);
        EXPECT_NE(file.Path(), target);
        // In the same folder both files are on one file system, which a replacing rename needs.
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
    // The first pass has an old file to keep, the second has none and must not create one. Both
    // share the folder, so only kept.ovl may remain at the end.
    for (const bool exists : {true, false}) {
        const std::string target = dir / (exists ? "kept.ovl" : "absent.ovl");
        if (exists) WriteFile(target, "old");
        {
            TStagedFile file(target);
            WriteFile(file.Path(), "half written");
        }
        EXPECT_EQ(ReadFile(target), exists ? "old" : "");
        EXPECT_EQ(fs::exists(target), exists);
    }
    EXPECT_EQ(Names(dir / ""), std::vector<std::string>{"kept.ovl"});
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
    // Replacing the link itself would leave a regular file here and the old text in real.ovl.
    EXPECT_TRUE(fs::is_symlink(dir / "link.ovl"));
    EXPECT_EQ(ReadFile(dir / "real.ovl"), "new");
}

}  // namespace
