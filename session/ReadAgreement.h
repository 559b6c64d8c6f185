#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// What reads of one kind of record agree on. Two reads that are alike as a whole give their
// records; otherwise each place takes the record that two reads agree on there, the first
// read's record standing where none do.
template <class TRecord>
struct TAgreement {
    std::vector<TRecord> Records;
    // Places where the first two reads differed and a later read settled it.
    std::vector<std::size_t> Settled;
    // Places where no two reads agree.
    std::vector<std::size_t> Doubtful;
};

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
        if (agreed && !(i < reads[0].size() && i < reads[1].size() && reads[0][i] == reads[1][i]))
            agreement.Settled.push_back(i);
        if (!agreed) agreement.Doubtful.push_back(i);
        agreement.Records.push_back(agreed ? *agreed : *first);
    }
    return agreement;
}
