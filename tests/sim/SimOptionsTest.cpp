// The command line of garmin-sim and the protocol list it announces.
#include <gtest/gtest.h>

#include "base/QuillonError.h"
#include "sim/ProtocolArrayText.h"
#include "sim/SimOptions.h"

namespace {

// The options go through a single parse with a different value each, so a value that lands in a
// neighbour's field shows up as a mismatch. The explicit product id holds although a protocol list
// is also given; that list only changes the default id.
TEST(SimOptions, ReadsEveryOption) {
    // The list starts at the first option; there is no program name in front.
    const TSimOptions o = ParseSimOptions({"--link",
                                           "/tmp/gps",
                                           "--data",
                                           "d.json",
                                           "--record",
                                           "r.json",
                                           "--product-id",
                                           "695",
                                           "--software-version",
                                           "390",
                                           "--description",
                                           "Test unit ü",
                                           "--protocols",
                                           "P000,A100,D108",
                                           "--pace",
                                           "--corrupt",
                                           "0.25",
                                           "--lose",
                                           "1",
                                           "--corrupt-payload",
                                           "0.5",
                                           "--lose-acks",
                                           "0.125",
                                           "--dollar",
                                           "0.75",
                                           "--short-record",
                                           "4",
                                           "--drop-record",
                                           "5",
                                           "--silent",
                                           "--nmea",
                                           "--seed",
                                           "18446744073709551615",
                                           "--verbose"});
    EXPECT_EQ(o.LinkPath, "/tmp/gps");
    EXPECT_EQ(o.DataPath, "d.json");
    EXPECT_EQ(o.RecordPath, "r.json");
    EXPECT_EQ(o.Config.ProductId, 695);
    EXPECT_EQ(o.Config.SoftwareVersion, 390);
    // The description is converted on the way in: the ü of the argument becomes the single byte
    // 0xFC.
    EXPECT_EQ(o.Config.Description, "Test unit \xFC");
    // Each tag takes three bytes: its letter, then its number with the low byte first, so A100 is
    // 'A', 0x64, 0x00. The length 9 has to be given because the zero bytes would otherwise end the
    // string after the P.
    EXPECT_EQ(o.Config.ProtocolArray, std::string("P\0\0A\x64\0D\x6C\0", 9));
    EXPECT_TRUE(o.Pace && o.Verbose && o.Config.Silent && o.Config.Nmea);
    // The probabilities here are sums of powers of two, which a double holds exactly, so plain
    // equality is enough.
    EXPECT_EQ(o.Config.CorruptRate, 0.25);
    EXPECT_EQ(o.Config.LoseRate, 1.0);
    EXPECT_EQ(o.Config.PayloadCorruptRate, 0.5);
    EXPECT_EQ(o.Config.LoseAckRate, 0.125);
    EXPECT_EQ(o.Config.DollarRate, 0.75);
    EXPECT_EQ(o.Config.ShortRecord, 4);
    EXPECT_EQ(o.Config.DroppedRecord, 5);
    // The largest 64-bit value: parsing through a signed integer or a double would not preserve
    // it.
    EXPECT_EQ(o.Config.Seed, UINT64_MAX);
}

// The default product id depends on whether a protocol list is given. Without one the array stays
// unset, which is different from an array that is set but empty.
TEST(SimOptions, DefaultsToTheTableProductOrAnIdOutsideTheTableForAnArray) {
    const TSimOptions table = ParseSimOptions({"--link", "p"});
    EXPECT_EQ(table.Config.ProductId, 73);
    EXPECT_FALSE(table.Config.ProtocolArray);
    EXPECT_FALSE(table.DataPath);
    EXPECT_EQ(ParseSimOptions({"--link", "p", "--protocols", "A100,D108"}).Config.ProductId, ArrayReceiverProductId);
}

TEST(SimOptions, RatesItTakesItsSwitchDelayAndTheWireCount) {
    EXPECT_EQ(ParseSimOptions({"--link", "p"}).Config.Rates, (std::vector<std::int32_t>{19200, 38400, 57600, 115200}));
    EXPECT_EQ(ParseSimOptions({"--link", "p", "--rates", "38400,115200"}).Config.Rates,
              (std::vector<std::int32_t>{38400, 115200}));
    // An empty value is a valid list of no rates and replaces the four defaults, whereas an empty
    // item after a comma is an error.
    EXPECT_TRUE(ParseSimOptions({"--link", "p", "--rates", ""}).Config.Rates.empty());
    // In whole ticks of the receiver's clock, rounded up.
    const std::pair<const char*, int> delays[] = {{nullptr, 50}, {"0", 0}, {"150", 150}, {"155", 160}, {"1000", 1000}};
    // The null entry stands for leaving the option out, which checks the default of 50 ms.
    for (const auto& [delay, milliseconds] : delays) {
        std::vector<std::string> args{"--link", "p"};
        if (delay) args.insert(args.end(), {"--switch-delay", delay});
        // Multiplying the ticks back gives milliseconds: 155 ms does not fit whole ticks, so it is
        // stored as 16 ticks of 10 ms and reads 160.
        EXPECT_EQ(ParseSimOptions(args).Config.SwitchDelayTicks * SimTickMs, milliseconds) << (delay ? delay : "");
    }
    EXPECT_EQ(ParseSimOptions({"--link", "p", "--wire", "w.json"}).WirePath, "w.json");
}

// Either option lifts the demand for a link that an empty command line fails on.
TEST(SimOptions, HelpAndVersionNeedNoLink) {
    EXPECT_TRUE(ParseSimOptions({"--help"}).Help);
    const TSimOptions version = ParseSimOptions({"--version"});
    EXPECT_TRUE(version.Version);
    EXPECT_FALSE(version.Help);
}

// Messages are compared word for word, so changing a limit or a wording in the parser means
// changing it here. Several cases sit just past a limit: 65536 for a product id, 1001 for the
// delay, and 251 or 2001 characters for a description, whose limit depends on the kind of link.
TEST(SimOptions, BadArgumentsGiveMessages) {
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{}, "--link PATH or --usb is required"},
        {{"--link"}, "--link needs a value"},
        {{"--link", "p", "--bogus"}, "unknown option \"--bogus\""},
        {{"--link", "p", "--product-id", "65536"}, "--product-id needs a whole number 0..65535, not \"65536\""},
        {{"--link", "p", "--seed", "-1"}, "--seed needs a whole number 0..18446744073709551615, not \"-1\""},
        {{"--link", "p", "--corrupt", "1.5"}, "--corrupt needs a probability 0..1, not \"1.5\""},
        {{"--link", "p", "--lose", "x"}, "--lose needs a probability 0..1, not \"x\""},
        {{"--link", "p", "--lose-acks", "-0.1"}, "--lose-acks needs a probability 0..1, not \"-0.1\""},
        {{"--link", "p", "--short-record", "x"}, "--short-record needs a whole number 0..65535, not \"x\""},
        {{"--link", "p", "--protocols", "A100,108"},
         "Bad protocol tag \"108\": expected a letter and a number 0..65535, such as D108"},
        {{"--link", "p", "--protocols", "A100,"}, "Bad protocol list: it ends with a comma"},
        {{"--link", "p", "--description", std::string(251, 'x')}, "--description is longer than 250 characters"},
        {{"--usb", "--description", std::string(2001, 'x')}, "--description is longer than 2000 characters"},
        {{"--link", "p", "--kernel-driver"}, "--kernel-driver, --no-session and --unplug-after need --usb"},
        {{"--usb", "--unplug-after", "x"}, "--unplug-after needs a whole number 0..1000000, not \"x\""},
        {{"--link", "p", "--rates", "38400,fast"}, "--rates needs a whole number 0..4000000, not \"fast\""},
        {{"--link", "p", "--rates", "38400,"}, "--rates needs a whole number 0..4000000, not \"\""},
        {{"--link", "p", "--rates", "0"}, "--rates needs rates above 0"},
        {{"--link", "p", "--switch-delay", "1001"}, "--switch-delay needs a whole number 0..1000, not \"1001\""},
        {{"--link", "p", "--protocols", "D65536"},
         "Bad protocol tag \"D65536\": expected a letter and a number 0..65535, such as D108"},
    };
    for (const auto& c : cases) {
        try {
            ParseSimOptions(c.Args);
            // Reached only when the parser accepted the arguments. The failure is not fatal, so
            // the remaining cases still run, and the expected message tells which case it was.
            ADD_FAILURE() << c.Message;
        } catch (const TQuillonError& e) {
            // Compares the text; plain equality would compare two pointers.
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    EXPECT_NO_THROW(ParseSimOptions({"--help"}));
}

// D108 and D202 follow the A tags they belong to, so the encoder must neither sort the list nor
// drop the second D108.
TEST(SimOptions, ProtocolListKeepsItsOrder) {
    // Twelve tags of three bytes make 36. Numbers above 255 show the byte order: A301 is 0x012D,
    // stored as 2D 01. The literal is cut before each A or D because a hex escape takes in every
    // hex digit after it, and "\x00A" would be one character.
    EXPECT_EQ(EncodeProtocolArray("P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"),
              std::string("P\x00\x00L\x01\x00"
                          "A\x0A\x00"
                          "A\x64\x00"
                          "D\x6C\x00"
                          "A\xC9\x00"
                          "D\xCA\x00"
                          "D\x6C\x00"
                          "D\xD2\x00"
                          "A\x2D\x01"
                          "D\x36\x01"
                          "D\x2D\x01",
                          36));
    // Empty text gives an empty array without an error, unlike a list that ends with a comma.
    EXPECT_EQ(EncodeProtocolArray(""), "");
}

}  // namespace
