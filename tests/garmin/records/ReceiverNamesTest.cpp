#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/QuillonError.h"
#include "garmin/records/ReceiverNames.h"
#include "garmin/records/WaypointFormats.h"

namespace {

constexpr TNameField Six{FixedNameLength, true};
constexpr TNameField Long{D108NameLength, false};

TReceiverNames Decided(const std::vector<std::string>& names, TNameField field) {
    TReceiverNames decided(field);
    for (const std::string& name : names) decided.Add(name);
    decided.Decide();
    return decided;
}

// Every name the receiver gets must fit, show, and belong to one name of the file only.
void ExpectSendable(const TReceiverNames& decided, const std::vector<std::string>& names, TNameField field) {
    std::unordered_set<std::string> sources(names.begin(), names.end()), sent;
    for (const std::string& source : sources) {
        const std::string name = decided.Sent(source);
        EXPECT_FALSE(name.empty()) << source;
        EXPECT_LE(name.size(), field.Length) << source;
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << source;
        EXPECT_TRUE(sent.insert(name).second) << "sent twice: " << name;
    }
}

TEST(ReceiverNames, ShortenedAsAPersonWould) {
    struct TCase {
        std::string Name;
        TNameField Field;
        std::string Shortened;
    };
    const TCase cases[] = {
        {"Gipfelkreuz Nord", Six, "GPFLKN"},
        {"Gipfelkreuz S\xFC"
         "d",
         Six, "GPFLKS"},               // Windows-1252, as the files' readers give it
        {"Kapelle", Six, "KAPELL"},    // only as many vowels go as must
        {"Obere Alm", Six, "OBRALM"},  // a word keeps its first letter, vowel or not
        {"Am Hohen Stein", Six, "AMHHNS"},
        {"a b c d e f g h", Six, "ABCDEF"},
        {"  Nord  ", Six, "NORD"},
        {"\xE4rger", Six, "\xC4RGER"},  // fits once upper-cased: nothing else changes
        {"Gipfelkreuz Nord", {6, false}, "GpflkN"},
        {"Tab\tNord\x81", Long, "TabNord"},
        {"\x01\x81\x8D\x7F", Six, "WPT"},  // nothing the receiver shows is left
        {"   ", Six, "WPT"},
        {"\x01", {2, true}, "WP"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ShortenedName(c.Name, c.Field), c.Shortened) << c.Name;
}

TEST(ReceiverNames, CollisionsAreNumberedAroundTheNamesThatStay) {
    const std::vector<std::string> names = {
        "Gipfelkreuz Nord",
        "Gipfelkreuz S\xFC"
        "d",
        "Gipfelkreuz Nordost",
        "GPFLK1",
        "Alm",
        "ALM",
        "Alm",
        "WP0000",  // an upload's own name for an unnamed waypoint
        "Wp0000x",
        "Gipfelkreuz S\xFC"
        "d",
    };
    const TReceiverNames decided = Decided(names, Six);
    const std::vector<TNameChange> expected = {
        {"Gipfelkreuz Nord", "GPFLK2"},
        {"Gipfelkreuz S\xFC"
         "d",
         "GPFLKS"},
        {"Gipfelkreuz Nordost", "GPFLK3"},
        {"ALM", "ALM1"},
        {"Wp0000x", "WP0001"},
    };
    EXPECT_EQ(decided.Changes(), expected);
    EXPECT_EQ(decided.Sent("Alm"), "ALM");  // fits: upper-cased as always, and unchanged
    EXPECT_EQ(decided.Sent("GPFLK1"), "GPFLK1");
    EXPECT_EQ(decided.Sent("WP0000"), "WP0000");
    ExpectSendable(decided, names, Six);

    // A receiver with long names keeps them all: none is cut, and case tells them apart.
    EXPECT_EQ(Decided(names, Long).Changes(), std::vector<TNameChange>());
}

TEST(ReceiverNames, NamesThatShowNothingGetNamesOfTheirOwn) {
    const std::vector<std::string> names = {"\x01", "\x81\x8D", "WPT", "\x90", "  ", "Nord\x9D"};
    for (const TNameField field : {Six, Long}) {
        const TReceiverNames decided = Decided(names, field);
        ExpectSendable(decided, names, field);
        EXPECT_EQ(decided.Sent("WPT"), "WPT");
        EXPECT_EQ(decided.Sent("\x01"), "WPT1");
        EXPECT_EQ(decided.Sent("  "), "WPT4");
        EXPECT_EQ(decided.Sent("Nord\x9D"), field.UpperCase ? "NORD" : "Nord");
    }
}

// Ten thousand names that all shorten to GPFLN0, and many more sharing fronts with them: each
// gets a name of its own, and a field too small for them all says so.
TEST(ReceiverNames, ThousandsOnOneStemStayApartOrFailClearly) {
    std::vector<std::string> names;
    for (int i = 0; i < 10'000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Gipfelkreuz Nord %05d", i);
        names.push_back(name);
        std::snprintf(name, sizeof name, "Gipfelkreuz %d", i);
        names.push_back(name);
    }
    const TReceiverNames decided = Decided(names, Six);
    ExpectSendable(decided, names, Six);
    EXPECT_EQ(decided.Sent("Gipfelkreuz Nord 00000"), "GPFLN1");
    EXPECT_EQ(decided.Changes().size(), names.size());

    const std::vector<std::string> tooMany(names.begin(), names.begin() + 200);
    try {
        Decided(tooMany, {2, true});
        ADD_FAILURE() << "two characters held 200 names";
    } catch (const TQuillonError& error) {
        EXPECT_STREQ(error.what(),
                     "Too many names of this upload shorten to \"GN\" for each to get a name of its own in the "
                     "receiver's 2 characters");
    }
}

}  // namespace
