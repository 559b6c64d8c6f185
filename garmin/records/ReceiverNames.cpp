#include "garmin/records/ReceiverNames.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "base/QuillonError.h"
#include "garmin/records/CodePage1252.h"

namespace {

// What a name made only of characters the receiver cannot show starts from.
constexpr std::string_view NoShownName = "WPT";

bool Shows(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F && CodePage1252Char(byte).has_value();
}

bool IsVowel(char c) {
    static constexpr std::u32string_view Vowels = U"AEIOUaeiouÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛÜàáâãäåæèéêëìíîïòóôõöøùúûü";
    const std::optional<char32_t> shown = CodePage1252Char(static_cast<unsigned char>(c));
    return shown && Vowels.find(*shown) != std::u32string_view::npos;
}

std::string InFieldCase(std::string_view name, TNameField field) {
    return field.UpperCase ? UpperCase1252(name) : std::string(name);
}

// Blanks at either end would be the fixed fields' padding, or look like it.
bool SentAsItIs(std::string_view name, TNameField field) {
    return !name.empty() && name.size() <= field.Length && name.front() != ' ' && name.back() != ' ' &&
           std::all_of(name.begin(), name.end(), Shows);
}

// The shown characters without the blanks at either end.
std::string ShownPart(std::string_view name) {
    std::string shown;
    std::copy_if(name.begin(), name.end(), std::back_inserter(shown), Shows);
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return shown.substr(first, shown.find_last_not_of(' ') + 1 - first);
}

// A name's letters without blanks, each marked where a word begins.
struct TWords {
    std::string Letters;
    std::vector<bool> Starts;
};

TWords WordsOf(std::string_view text) {
    TWords words;
    bool start = true;
    for (const char c : text) {
        if (c == ' ') {
            start = true;
            continue;
        }
        words.Letters += c;
        words.Starts.push_back(start);
        start = false;
    }
    return words;
}

// Vowels inside words go from the end of the name until it fits.
TWords WithoutInnerVowels(const TWords& words, std::size_t length) {
    std::size_t excess = words.Letters.size() > length ? words.Letters.size() - length : 0;
    std::vector<bool> dropped(words.Letters.size());
    for (std::size_t i = words.Letters.size(); i-- > 0 && excess > 0;)
        if (!words.Starts[i] && IsVowel(words.Letters[i])) {
            dropped[i] = true;
            --excess;
        }
    TWords kept;
    for (std::size_t i = 0; i < words.Letters.size(); ++i)
        if (!dropped[i]) {
            kept.Letters += words.Letters[i];
            kept.Starts.push_back(words.Starts[i]);
        }
    return kept;
}

// Each word keeps at least its first letter while there is room, and the words in front take
// what room the ones behind leave them.
std::string CutByWords(const TWords& words, std::size_t length) {
    std::vector<std::size_t> wordStarts;
    for (std::size_t i = 0; i < words.Starts.size(); ++i)
        if (words.Starts[i]) wordStarts.push_back(i);
    wordStarts.push_back(words.Letters.size());
    std::string cut;
    std::size_t room = length;
    for (std::size_t w = 0; w + 1 < wordStarts.size() && room > 0; ++w) {
        const std::size_t behind = std::min(wordStarts.size() - 2 - w, room - 1);
        const std::size_t take = std::min(wordStarts[w + 1] - wordStarts[w], room - behind);
        cut.append(words.Letters, wordStarts[w], take);
        room -= take;
    }
    return cut;
}

std::string Abbreviated(std::string_view text, std::size_t length) {
    TWords words = WordsOf(text);
    if (words.Letters.size() > length) words = WithoutInnerVowels(words, length);
    return words.Letters.size() > length ? CutByWords(words, length) : words.Letters;
}

// Numbers names 1, 2, ... in place of their last characters. The count goes on for each front
// part it has used, so that thousands of names on one front try each number once.
class TNumbering {
public:
    TNumbering(std::size_t length, std::unordered_set<std::string>& taken) : Length(length), Taken(taken) {}

    std::string Next(std::string_view shortened) {
        std::uint64_t first = 1;  // the smallest number of `digits` digits
        for (std::size_t digits = 1; digits <= Length; ++digits, first *= 10) {
            const std::string front(shortened.substr(0, std::min(shortened.size(), Length - digits)));
            std::uint64_t& next = NextNumber[front];
            for (next = std::max(next, first); next < first * 10; ++next) {
                std::string name = front + std::to_string(next);
                if (Taken.insert(name).second) {
                    ++next;
                    return name;
                }
            }
        }
        throw TQuillonError("Too many names of this upload shorten to \"" + std::string(shortened) +
                            "\" for each to get a name of its own in the receiver's " + std::to_string(Length) +
                            (Length == 1 ? " character" : " characters"));
    }

private:
    std::size_t Length;
    std::unordered_set<std::string>& Taken;
    std::unordered_map<std::string, std::uint64_t> NextNumber;
};

}  // namespace

std::string ShortenedName(std::string_view name, TNameField field) {
    std::string shown = ShownPart(InFieldCase(name, field));
    if (shown.size() > field.Length) shown = Abbreviated(shown, field.Length);
    return shown.empty() ? std::string(NoShownName.substr(0, field.Length)) : shown;
}

void TReceiverNames::Add(std::string_view name) {
    const auto [entry, added] = SentAs.try_emplace(std::string(name));
    if (added) Order.push_back(&*entry);
}

// Names sent as they are come first; a shortened name alone on its form takes that form, the
// others are numbered.
void TReceiverNames::Decide() {
    std::unordered_set<std::string> taken;
    taken.reserve(Order.size());
    std::vector<TSentAs::value_type*> renamed;
    for (TSentAs::value_type* entry : Order) {
        std::string sent = InFieldCase(entry->first, Field);
        if (!SentAsItIs(sent, Field) || !taken.insert(std::move(sent)).second) renamed.push_back(entry);
    }
    std::vector<std::string> shortened;
    shortened.reserve(renamed.size());
    std::unordered_map<std::string_view, std::size_t> sharing;
    for (const TSentAs::value_type* entry : renamed)
        ++sharing[shortened.emplace_back(ShortenedName(entry->first, Field))];
    for (std::size_t i = 0; i < renamed.size(); ++i)
        if (sharing[shortened[i]] == 1 && taken.insert(shortened[i]).second) renamed[i]->second = shortened[i];
    TNumbering numbering(Field.Length, taken);
    for (std::size_t i = 0; i < renamed.size(); ++i)
        if (renamed[i]->second.empty()) renamed[i]->second = numbering.Next(shortened[i]);
}

std::string TReceiverNames::Sent(std::string_view name) const {
    const auto entry = SentAs.find(name);
    return entry != SentAs.end() && !entry->second.empty() ? entry->second : InFieldCase(name, Field);
}

std::vector<TNameChange> TReceiverNames::Changes() const {
    std::vector<TNameChange> changes;
    for (const TSentAs::value_type* entry : Order)
        if (!entry->second.empty()) changes.push_back({entry->first, entry->second});
    return changes;
}
