#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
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
TAgreement<TRecord> AgreementOf(const std::vector<std::vector<TRecord>>& reads) {
    TAgreement<TRecord> agreement;
    if (reads.empty()) return agreement;
    for (std::size_t a = 0; a < reads.size(); ++a)
        for (std::size_t b = a + 1; b < reads.size(); ++b)
            if (reads[a] == reads[b]) {
                agreement.Records = reads[a];
                if (a > 0 || b > 1)
                    for (std::size_t i = 0; i < agreement.Records.size(); ++i)
                        if (i >= reads[0].size() || i >= reads[1].size() || !(reads[0][i] == reads[1][i]))
                            agreement.Settled.push_back(i);
                return agreement;
            }
    std::size_t longest = 0;
    for (const auto& read : reads) longest = std::max(longest, read.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const TRecord* agreed = nullptr;
        const TRecord* first = nullptr;
        for (std::size_t a = 0; a < reads.size() && !agreed; ++a) {
            if (i >= reads[a].size()) continue;
            if (!first) first = &reads[a][i];
            for (std::size_t b = a + 1; b < reads.size() && !agreed; ++b)
                if (i < reads[b].size() && reads[a][i] == reads[b][i]) agreed = &reads[a][i];
        }
        std::optional<TRecord> byPoints;
        if (!agreed) byPoints = AgreedPointByPoint(reads, i);
        if ((agreed || byPoints) && !(i < reads[0].size() && i < reads[1].size() && reads[0][i] == reads[1][i]))
            agreement.Settled.push_back(i);
        if (!agreed && !byPoints) agreement.Doubtful.push_back(i);
        agreement.Records.push_back(agreed ? *agreed : byPoints ? *byPoints : *first);
    }
    return agreement;
}

// A route or track that no two reads give alike: its name and settings as two reads agree on
// them, its points as the reads agree place by place. On a bad line a long track is seldom read
// twice alike, though each of its points is.
template <class TRecord>
std::optional<TRecord> AgreedPointByPoint(const std::vector<std::vector<TRecord>>& reads, std::size_t place) {
    if constexpr (requires(TRecord record) { record.Points; }) {
        std::vector<TRecord> heads;
        std::vector<decltype(TRecord::Points)> points;
        for (const auto& read : reads) {
            if (place >= read.size()) continue;
            heads.push_back(read[place]);
            heads.back().Points.clear();
            points.push_back(read[place].Points);
        }
        const TRecord* head = nullptr;
        for (std::size_t a = 0; a < heads.size() && !head; ++a)
            for (std::size_t b = a + 1; b < heads.size() && !head; ++b)
                if (heads[a] == heads[b]) head = &heads[a];
        auto agreed = AgreementOf(points);
        if (!head || !agreed.Doubtful.empty()) return std::nullopt;
        TRecord record = *head;
        record.Points = std::move(agreed.Records);
        return record;
    } else {
        return std::nullopt;
    }
}
