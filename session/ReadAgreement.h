#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// What reads of one kind of record agree on. Two reads that are alike as a whole give their
// records; otherwise each place takes the record that two reads agree on there, a route or
// track the one its points agree on point by point, the first read's record standing where
// neither settles it.
template <class TRecord>
struct TAgreement {
    std::vector<TRecord> Records;
    // Places where the first two reads differed and a later read settled it.
    std::vector<std::size_t> Settled;
    // Places where no two reads agree.
    std::vector<std::size_t> Doubtful;
};

template <class TRecord>
std::optional<TRecord> AgreedPointByPoint(const std::vector<std::vector<TRecord>>& reads, std::size_t place);

template <class TRecord>
bool FirstTwoAlikeAt(const std::vector<std::vector<TRecord>>& reads, std::size_t place) {
    return place < reads[0].size() && place < reads[1].size() && reads[0][place] == reads[1][place];
}

// The record that two reads agree on at place, or none.
template <class TRecord>
const TRecord* AgreedAt(const std::vector<std::vector<TRecord>>& reads, std::size_t place) {
    for (std::size_t a = 0; a < reads.size(); ++a) {
        if (place >= reads[a].size()) continue;
        for (std::size_t b = a + 1; b < reads.size(); ++b)
            if (place < reads[b].size() && reads[a][place] == reads[b][place]) return &reads[a][place];
    }
    return nullptr;
}

template <class TRecord>
TAgreement<TRecord> AgreementOf(const std::vector<std::vector<TRecord>>& reads) {
    TAgreement<TRecord> agreement;
    if (reads.empty()) return agreement;
    for (std::size_t a = 0; a < reads.size(); ++a)
        for (std::size_t b = a + 1; b < reads.size(); ++b)
            if (reads[a] == reads[b]) {
                agreement.Records = reads[a];
                if (a > 0 || b > 1)
                    for (std::size_t i = 0; i < agreement.Records.size(); ++i)
                        if (!FirstTwoAlikeAt(reads, i)) agreement.Settled.push_back(i);
                return agreement;
            }
    std::size_t longest = 0;
    for (const auto& read : reads) longest = std::max(longest, read.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const TRecord* agreed = AgreedAt(reads, i);
        std::optional<TRecord> byPoints;
        if (!agreed) byPoints = AgreedPointByPoint(reads, i);
        if ((agreed || byPoints) && !FirstTwoAlikeAt(reads, i)) agreement.Settled.push_back(i);
        if (!agreed && !byPoints) agreement.Doubtful.push_back(i);
        if (agreed)
            agreement.Records.push_back(*agreed);
        else if (byPoints)
            agreement.Records.push_back(std::move(*byPoints));
        else
            agreement.Records.push_back(
                std::find_if(reads.begin(), reads.end(), [&](const auto& read) { return i < read.size(); })->at(i));
    }
    return agreement;
}

// A route or track that no two reads give alike: its name and settings as two reads agree on
// them, its points as the reads agree place by place. On a bad line a long track is seldom read
// twice alike, though each of its points is.
template <class TRecord>
std::optional<TRecord> AgreedPointByPoint(const std::vector<std::vector<TRecord>>& reads, std::size_t place) {
    if constexpr (requires(TRecord record) { record.Points; }) {
        // Each read's record without its points, alone as a read of its own.
        std::vector<std::vector<TRecord>> heads;
        std::vector<decltype(TRecord::Points)> points;
        for (const auto& read : reads) {
            if (place >= read.size()) continue;
            heads.push_back({read[place]});
            heads.back().front().Points.clear();
            points.push_back(read[place].Points);
        }
        const TRecord* head = AgreedAt(heads, 0);
        if (!head) return std::nullopt;
        auto agreed = AgreementOf(points);
        if (!agreed.Doubtful.empty()) return std::nullopt;
        TRecord record = *head;
        record.Points = std::move(agreed.Records);
        return record;
    } else {
        return std::nullopt;
    }
}
