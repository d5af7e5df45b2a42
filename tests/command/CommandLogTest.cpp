/*
 * Checks that a run log comes back unchanged after a trip through JSON, and that text which is no
 * valid log gives no result plus an error that names the cause. Each test builds its own
 * CommandLog, sends it through Save and Load or through ToJson and FromJson, and compares the
 * parts. Times and state hashes belong to commands by their position in the list. Hand-written
 * texts of format version 1 show that a log lacking these later additions still reads, with those
 * parts empty. The last test turns to the hash over a folder of JSON tables.
 */
#include "command/CommandLog.h"
#include "command/ContentHash.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(CommandLogTest, RoundTripsEveryCommand) {
    CommandLog log;
    log.program = "0.1.0";
    log.content = "0123456789abcdef";
    // The largest 64-bit value. A reader that passed the seed through a double, with its 53 bits
    // of precision, or through a signed integer would not give it back.
    log.seed = 18446744073709551615ULL;
    log.hero = 3;
    // The two numbers of the tap differ, so a swap of row and column shows, and the other commands
    // carry different arguments for the same reason.
    log.commands = {Command::Tap({1, 2}), Command::Skill(2), Command::Item(0), Command::Offer(3),
                    Command::OfferClose(), Command::Revive(), Command::Retry()};
    log.finalScore = 120;
    log.finalTurn = 44;

    TempDir dir;
    std::string error;
    // Failures here stop the test at once, since the lines below dereference what Load returned.
    ASSERT_TRUE(log.Save(dir.Path() / "run.json", error)) << error;
    const auto loaded = CommandLog::Load(dir.Path() / "run.json", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->commands, log.commands);
    EXPECT_EQ(loaded->seed, log.seed);
    EXPECT_EQ(loaded->hero, 3);
    EXPECT_EQ(loaded->content, log.content);
    EXPECT_EQ(loaded->finalScore, 120);
    EXPECT_EQ(loaded->finalTurn, 44);
}

TEST(CommandLogTest, CarriesItsTicketAndCommandTimesAndStillReadsLogsWithout) {
    CommandLog log;
    log.content = "c";
    log.commands = {Command::Tap({1, 2}), Command::Skill(1)};
    log.ticket = "payload.mac";
    // One time for each command, in the same order. A list that covers just some of the commands
    // is refused on reading, as a case further down shows.
    log.commandMs = {1200, 2950};
    std::string error;
    const auto back = CommandLog::FromJson(log.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ticket, "payload.mac");
    EXPECT_EQ(back->commandMs, log.commandMs);
    EXPECT_EQ(back->commands, log.commands);

    // A log written before tickets and times.
    const auto old = CommandLog::FromJson(R"({"format": "tapcrawl-run", "version": 1, "program": "x",
        "content": "y", "seed": 1, "hero": 1, "final": {"score": 0, "turn": 1}, "commands": [{"tap": [1, 1]}]})",
                                          error);
    ASSERT_TRUE(old) << error;
    EXPECT_TRUE(old->ticket.empty());
    EXPECT_TRUE(old->commandMs.empty());
    // Empty times and an empty ticket are left out of the JSON altogether instead of being written
    // as an empty list or string, so an old log that is written again gains neither key. The
    // search includes the quotes, so it finds the key and not a word that happens to contain these
    // letters.
    EXPECT_EQ(old->ToJson().find("\"ms\""), std::string::npos);
    EXPECT_EQ(old->ToJson().find("\"ticket\""), std::string::npos);
}

TEST(CommandLogTest, AnyNestingIsRefusedWithoutRecursingIntoIt) {
    // The brackets sit inside the object and its command list, so 65 of them make 67 levels, just
    // past the limit of 64 the error names. With 100000 of them, a reader that called itself once
    // for each level could run out of stack before it reported anything.
    for (const std::size_t depth : {65u, 100000u}) {
        const std::string text = R"({"format": "tapcrawl-run", "version": 1, "commands": [)" +
                                 std::string(depth, '[') + std::string(depth, ']') + "]}";
        std::string error;
        EXPECT_FALSE(CommandLog::FromJson(text, error));
        EXPECT_NE(error.find("nests deeper than 64"), std::string::npos) << error;
    }
}

TEST(CommandLogTest, KeepsTheStateHashOfEachCommandAndReadsLogsFromBeforeHashes) {
    CommandLog log;
    log.content = "0123456789abcdef";
    log.commands = {Command::Tap({1, 2}), Command::Retry(), Command::Skill(2)};
    // The retry's rest was not seen; the last command's hash is past the list's end.
    log.hashes = {0x00000000000000ffULL, std::nullopt};
    // Hashes are part of format version 2, and the log is written with that number here.
    const std::string text = log.ToJson();
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    // The hash is text of fixed width: 0xff is padded with zeros to 16 digits.
    EXPECT_NE(text.find(R"({"tap":[1,2],"hash":"00000000000000ff"})"), std::string::npos) << text;
    // The comma after the closing brace is part of the search: it proves that the retry's object
    // ends right after its one key, with no empty or null hash in it.
    EXPECT_NE(text.find(R"({"retry":true},)"), std::string::npos) << text;
    std::string error;
    const auto loaded = CommandLog::FromJson(text, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->commands, log.commands);
    EXPECT_EQ(loaded->HashAt(0), 0xffULL);
    EXPECT_EQ(loaded->HashAt(1), std::nullopt);
    // Index 2 is a valid command but lies past the two stored hashes. HashAt answers it with no
    // value, just as it does for the gap at index 1.
    EXPECT_EQ(loaded->HashAt(2), std::nullopt);

    const auto old = CommandLog::FromJson(R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y",
        "seed": 3, "hero": 2, "final": {"score": 5, "turn": 2}, "commands": [{"tap": [2, 1]}, {"skill": 1}]})",
                                          error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->commands, (std::vector<Command>{Command::Tap({2, 1}), Command::Skill(1)}));
    EXPECT_EQ(old->HashAt(0), std::nullopt);
    EXPECT_EQ(old->HashAt(1), std::nullopt);
}

TEST(CommandLogTest, MalformedInputIsNamed) {
    // A text to read and a part of the message it must produce. The message is searched for this
    // part, so it may say more around it.
    struct Case {
        const char* text;
        const char* error;
    };
    // Wrong types stand beside wrong values here, such as a number as the format or a string as
    // the version: they too must end in a message and not in an exception that leaves FromJson.
    const Case cases[] = {
        {"[1, 2", "not a JSON object"},
        {R"({"format": "other"})", "not a run log"},
        {R"({"format": 2, "version": 2})", "not a run log"},
        {R"({"format": "tapcrawl-run", "version": 99})", "unsupported run log version"},
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "commands": [{"tap": [1]}]})",
         "commands[0]: \"tap\" needs a cell [row, col]"},
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "commands": [{"jump": true}]})",
         "commands[0]: unknown command \"jump\""},
        {R"({"format": "tapcrawl-run", "version": 1, "seed": "many"})", "malformed run log"},
        {R"({"format": 1})", "not a run log"},
        {R"({"format": "tapcrawl-run", "version": "1"})", "unsupported run log version"},
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": [], "commands": []})",
         "malformed run log"},
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "commands": [{"tap": [1, 1], "ms": 5}, {"skill": 1}]})",
         "every command has its time"},
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "ticket": [], "commands": []})",
         "malformed run log"},
        {R"({"format": "tapcrawl-run", "version": 2, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "commands": [{"tap": [1, 2], "hash": "12ab"}]})",
         "commands[0]: \"hash\" needs 16 hex digits, got \"12ab\""},
        // A version 1 log knows no hashes.
        {R"({"format": "tapcrawl-run", "version": 1, "program": "x", "content": "y", "seed": 1, "hero": 1,
             "final": {"score": 0, "turn": 1}, "commands": [{"tap": [1, 2], "hash": "00000000000000ff"}]})",
         "commands[0]: a command is an object with exactly one key"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(CommandLog::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // These go to the reader of a single command, which takes JSON that is already parsed. A
    // negative skill number, a flag that is false and an object with two command keys each give no
    // command.
    EXPECT_FALSE(Command::FromJson(nlohmann::json::parse(R"({"skill": -1})"), error));
    EXPECT_FALSE(Command::FromJson(nlohmann::json::parse(R"({"revive": false})"), error));
    EXPECT_FALSE(Command::FromJson(nlohmann::json::parse(R"({"tap": [1, 2], "item": 0})"), error));
}

TEST(ContentHashTest, ChangesWithAnyTableByte) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Json");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the folder is hashed.
    std::ofstream(dir.Path() / "Json" / "A.json") << R"({"data": [1]})";
    std::ofstream(dir.Path() / "Json" / "B.json") << R"({"data": [2]})";
    const std::string first = ContentHash::Of(dir.Path());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(ContentHash::Of(dir.Path()), first);
    // Opening the file again empties it first. Only the digit changes, from 2 to 3, and the length
    // stays the same, so a hash built from names and sizes alone would fail here.
    std::ofstream(dir.Path() / "Json" / "B.json") << R"({"data": [3]})";
    EXPECT_NE(ContentHash::Of(dir.Path()), first);
    EXPECT_NE(ContentHash::Of(ResourceStore::DefaultRoot()), first);
}

}  // namespace
