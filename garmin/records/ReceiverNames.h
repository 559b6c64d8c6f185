#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Names as a receiver's waypoint record holds them. A record of six characters would make
// "Gipfelkreuz Nord" and "Gipfelkreuz Süd" one waypoint, and the second would overwrite the
// first without a word; route points are waypoints there too.

// The name field of a waypoint record: how many bytes it holds, and whether the format sends
// names in upper case.
struct TNameField {
    std::size_t Length = 0;
    bool UpperCase = false;

    bool operator==(const TNameField&) const = default;
};

// A name the receiver gets in another form than today's upper-casing and cut would give it.
struct TNameChange {
    std::string Source;  // as the file gives it, Windows-1252
    std::string Sent;

    bool operator==(const TNameChange&) const = default;
};

// The names of one upload, Windows-1252 bytes. A name that fits the field, shows on the receiver
// and is the first of its form stays as it is; every other one is shortened as a person would
// (blanks and then inner vowels go, each word keeps its first letter) and numbered where that is
// still not enough. The same name twice is the same waypoint and keeps one name, as it always
// did: a route point that names a waypoint of the file must still mean that waypoint.
class TReceiverNames {
public:
    explicit TReceiverNames(TNameField field) : Field(field) {}
    // Moved, the names keep their place; a copy would point into the original.
    TReceiverNames(TReceiverNames&&) = default;
    TReceiverNames& operator=(TReceiverNames&&) = default;

    // Every name the upload sends, in sending order.
    void Add(std::string_view name);
    // Names what was added; throws TQuillonError when the field cannot hold a name of its own
    // for each.
    void Decide();

    // The name as it is sent, before the record pads or ends it.
    std::string Sent(std::string_view name) const;
    // In the order the names were first added.
    std::vector<TNameChange> Changes() const;

private:
    struct THash {
        using is_transparent = void;  // NOLINT(readability-identifier-naming): the standard library asks for it
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // Each name added, and the name it is sent as where that is not the name in the field's case.
    using TSentAs = std::unordered_map<std::string, std::string, THash, std::equal_to<>>;

    TNameField Field;
    TSentAs SentAs;
    std::vector<TSentAs::value_type*> Order;
};

// The name a file's name is shortened to before any number: upper case where the field is,
// without the characters the receiver cannot show, abbreviated to the field's length.
std::string ShortenedName(std::string_view name, TNameField field);
