#include <gtest/gtest.h>

#include "session/ReadAgreement.h"
#include "session/SentComparison.h"

namespace {

using TReads = std::vector<std::vector<int>>;

struct TAgreementCase {
    const char* What;
    TReads Reads;
    std::vector<int> Records;
    std::vector<std::size_t> Settled;
    std::vector<std::size_t> Doubtful;
};

TEST(ReadAgreement, KeepsWhatTwoReadsAgreeOn) {
    const TAgreementCase cases[] = {
        {"two reads alike", {{1, 2, 3}, {1, 2, 3}}, {1, 2, 3}, {}, {}},
        {"a third read settles one place", {{1, 9, 3}, {1, 2, 3}, {1, 2, 3}}, {1, 2, 3}, {1}, {}},
        {"the first and third agree", {{1, 2, 3}, {1, 8, 3}, {1, 2, 3}}, {1, 2, 3}, {1}, {}},
        {"a read short of a record", {{1, 3}, {1, 2, 3}, {1, 2, 3}}, {1, 2, 3}, {1, 2}, {}},
        {"no two agree at one place", {{1, 7, 3}, {1, 8, 3}, {1, 9, 3}}, {1, 7, 3}, {}, {1}},
        {"agreement place by place", {{5, 7, 3}, {1, 8, 3}, {1, 7, 4}}, {1, 7, 3}, {0, 1}, {}},
    };
    for (const TAgreementCase& c : cases) {
        const TAgreement<int> agreement = AgreementOf(c.Reads);
        EXPECT_EQ(agreement.Records, c.Records) << c.What;
        EXPECT_EQ(agreement.Settled, c.Settled) << c.What;
        EXPECT_EQ(agreement.Doubtful, c.Doubtful) << c.What;
    }
}

TGarminTrack Track(const std::string& name, std::vector<double> latitudes) {
    TGarminTrack track{name, false, 0, {}};
    for (double latitude : latitudes) track.Points.push_back({latitude, 11.0, 0.0, 0.0f, false});
    return track;
}

// No two reads give a long track alike when each has a point of its own damaged; the points
// agree place by place all the same, unless two reads are wrong at one place or the name is.
TEST(ReadAgreement, SettlesATrackPointByPoint) {
    const TGarminTrack right = Track("LOG", {1, 2, 3, 4});
    const struct {
        const char* What;
        std::vector<TGarminTrack> Reads;
        bool Settled;
    } cases[] = {
        {"a point of its own wrong in each read",
         {Track("LOG", {9, 2, 3, 4}), Track("LOG", {1, 9, 3, 4}), Track("LOG", {1, 2, 3, 9})},
         true},
        {"and the name in one read",
         {Track("LOG", {9, 2, 3, 4}), Track("LXG", {1, 2, 3, 4}), Track("LOG", {1, 2, 9, 4})},
         true},
        {"one read cut short", {Track("LOG", {1, 2, 3}), Track("LOG", {1, 9, 3, 4}), Track("LOG", {1, 2, 3, 4})}, true},
        {"no two reads right at one place",
         {Track("LOG", {8, 2, 3, 4}), Track("LOG", {9, 2, 3, 4}), Track("LOG", {1, 2, 3, 7})},
         false},
        {"no two names alike",
         {Track("LXG", {1, 2, 3, 4}), Track("LYG", {1, 2, 3, 4}), Track("LOG", {1, 2, 9, 4})},
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<TGarminTrack>> reads;
        for (const TGarminTrack& read : c.Reads) reads.push_back({Track("OTHER", {5}), read});
        const TAgreement<TGarminTrack> agreement = AgreementOf(reads);
        EXPECT_EQ(agreement.Settled, c.Settled ? std::vector<std::size_t>{1} : std::vector<std::size_t>{}) << c.What;
        EXPECT_EQ(agreement.Doubtful, c.Settled ? std::vector<std::size_t>{} : std::vector<std::size_t>{1}) << c.What;
        EXPECT_EQ(agreement.Records[1], c.Settled ? right : c.Reads[0]) << c.What;
    }
}

TGarminWaypoint Point(const std::string& name, double latitude, double longitude) {
    TGarminWaypoint point;
    point.Name = name;
    point.Latitude = latitude;
    point.Longitude = longitude;
    return point;
}

TUploadPlan TwoAndARoute() {
    TUploadPlan plan;
    plan.Waypoints = {Point("Gipfelkreuz", 47.5, 11.25), Point("HUT", 47.6, 11.3)};
    plan.Routes.push_back({"Tour am See", 0, {{47.0, 11.0}, {47.1, 11.1}}, {"A", "B"}, {}});
    return plan;
}

// Read back as the receiver keeps them: under the names they went by, upper-cased and cut to its
// field, positions in semicircles.
TEST(SentComparison, RecordsReadBackAsSentDoNotDiffer) {
    const TSentRecords sent(TwoAndARoute(), 2, 1, {{"Gipfelkreuz", "GIPFEL"}});
    TGarminRoute route{"TOUR AM SEE", 4, {Point("A", 47.0 + 4e-8, 11.0), Point("B", 47.1, 11.1 - 4e-8)}};
    const TUploadPlan differing =
        sent.Differing({Point("OTHER", 1, 1), Point("GIPFEL", 47.5, 11.25), Point("HUT", 47.6, 11.3)}, {route});
    EXPECT_TRUE(differing.Waypoints.empty());
    EXPECT_TRUE(differing.Routes.empty());

    route.Name = "TOUR AM";  // a route field cuts the name
    EXPECT_TRUE(sent.Differing({Point("GIPFEL", 47.5, 11.25), Point("HUT", 47.6, 11.3)}, {route}).Routes.empty());
}

// What differs goes again under the name it went by, a route under the number the receiver gave
// it; what the receiver did not take is not compared.
TEST(SentComparison, DifferingRecordsAreReadyToGoAgain) {
    const TSentRecords sent(TwoAndARoute(), 1, 1, {{"Gipfelkreuz", "GIPFEL"}});
    const TGarminRoute damaged{"TOUR AM SEE", 4, {Point("A", 47.0, 11.0), Point("B", 48.5, 11.1)}};
    const TUploadPlan differing = sent.Differing({Point("GIPFEL", 47.5 + 1e-6, 11.25)}, {damaged});
    ASSERT_EQ(differing.Waypoints.size(), 1u);
    EXPECT_EQ(differing.Waypoints[0].Name, "GIPFEL");
    ASSERT_EQ(differing.Routes.size(), 1u);
    EXPECT_EQ(differing.Routes[0].Number, 4);
    EXPECT_EQ(differing.Routes[0].PointNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RecordNames(differing),
              (std::vector<TNamedRecord>{{TRecordKind::Waypoint, "GIPFEL"}, {TRecordKind::Route, "Tour am See"}}));

    const TUploadPlan missing = sent.Differing({}, {});
    ASSERT_EQ(missing.Routes.size(), 1u);
    EXPECT_FALSE(missing.Routes[0].Number);  // nowhere to go back to: the user numbers it
}

}  // namespace
