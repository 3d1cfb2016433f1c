/*
 * Checks a store of named booleans from outside: values set in memory, flushed to a text file and
 * read back, then the same path with damaged, foreign, half-written or unwritable files. The tests
 * share one process-wide Settings object, so opening it again on the same path stands in for a new
 * launch. The fixture gives it a private folder and collects engine log lines, since how much is
 * logged is part of what is tested. The path tests at the end work without the fixture and change
 * the process environment instead.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on. The parent folder must already exist.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("care-settings-" + std::to_string(::getpid()));
        // A process id can come round again, so leftovers under the same name are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The "store" folder is left uncreated on purpose: the first flush has to make it.
        file_ = dir_ / "store" / "settings.txt";
        oldSink_ = setLogSink([this](const std::string& tag, const std::string& line) {
            if (tag == kEngineLogTag) log_.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so the old one must be back before the fixture is
        // destroyed.
        setLogSink(oldSink_);
        fs::remove_all(dir_);
    }
    // A fresh store object on the same file, as a new launch would see it.
    Settings& reopen() {
        // The object is the same one on each call, so references from earlier calls stay valid and
        // show the newly read state. Values set but not flushed are expected to be gone.
        Settings::instance().open(file_.string());
        return Settings::instance();
    }

    fs::path dir_, file_;
    LogSink oldSink_;
    std::vector<std::string> log_;
};

TEST_F(SettingsTest, RoundTripThroughTheFile) {
    Settings& s = reopen();
    EXPECT_FALSE(s.getBool("FIRST_TIME", false)) << "no file yet";
    EXPECT_TRUE(log_.empty()) << "a first launch is not an error";
    s.setBool("FIRST_TIME", true);
    s.setBool("muted", false);
    ASSERT_TRUE(s.flush()) << "creates the missing folder";

    Settings& again = reopen();
    // The defaults here are the opposite of the stored values, so a lost key fails the test
    // instead of passing by its default.
    EXPECT_TRUE(again.getBool("FIRST_TIME", false));
    EXPECT_FALSE(again.getBool("muted", true));
    EXPECT_TRUE(again.getBool("absent", true));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsTest, AnyKeyRoundTrips) {
    // The keys hold characters that could be mistaken for the file's own text, such as '=' and
    // line ends. The explicit length 8 keeps the key with a NUL whole; the literal alone would end
    // at "nul".
    const std::vector<std::string> keys = {
        "", "FIRST_TIME", "a=b", "line\nbreak", "cr\r", "#checksum 0", "%41", "sp ace",
        "\xc3\xbc", std::string("nul\0byte", 8), "=true", "trailing\\",
    };
    Settings& s = reopen();
    bool v = false;
    for (const auto& k : keys) s.setBool(k, v = !v);
    ASSERT_TRUE(s.flush());
    Settings& again = reopen();
    // Values alternate true, false, true in key order, so the second loop must restart from false
    // and walk the same order to expect what was stored.
    v = false;
    for (const auto& k : keys) {
        v = !v;
        EXPECT_EQ(again.getBool(k, !v), v) << "key [" << k << "]";
        std::string back;
        EXPECT_TRUE(Settings::unescapeKey(Settings::escapeKey(k), back));
        EXPECT_EQ(back, k);
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsTest, DamagedStoreReadsAsEmptyWithOneLogLine) {
    const std::string good = Settings::serialize({{"FIRST_TIME", true}, {"other", true}});
    std::string badSum = good;
    badSum.replace(badSum.find("other=true"), 10, "other=false");  // well formed, sum no longer fits
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"truncated", [&] { writeFile(file_, good.substr(0, good.size() - 5)); }},
        {"cut after a key line", [&] { writeFile(file_, good.substr(0, good.find("other"))); }},
        {"garbage", [&] { writeFile(file_, "\x01\x02 not a store \xff\n"); }},
        {"bad checksum", [&] { writeFile(file_, badSum); }},
        {"empty", [&] { writeFile(file_, ""); }},
        {"a directory in its place", [&] { fs::create_directories(file_); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "store");
        fs::create_directories(dir_ / "store");
        c.damage();
        // Drops lines left by the previous case, so the count below covers this open alone.
        log_.clear();
        Settings& s = reopen();
        EXPECT_FALSE(s.getBool("FIRST_TIME", false));
        // In the bad checksum case the file says other=false, so getting the default true shows
        // that the altered value was not taken.
        EXPECT_TRUE(s.getBool("other", true));
        EXPECT_EQ(log_.size(), 1u);

        // The next flush replaces the damage with a sound store (a directory cannot be replaced).
        s.setBool("FIRST_TIME", true);
        // Noted before the flush, which must succeed in each case but the directory one. There the
        // read-back below is excused.
        bool isDir = fs::is_directory(file_);
        EXPECT_EQ(s.flush(), !isDir);
        EXPECT_TRUE(reopen().getBool("FIRST_TIME", false) || isDir);
    }
}

// A wrong --settings must not cost the user a file: what does not read as a store is moved aside,
// byte for byte, before the first flush; reading alone touches nothing.
TEST_F(SettingsTest, AFileThatIsNoStoreIsMovedAsideNeverOverwritten) {
    std::string notes;
    for (int i = 0; i < 600; ++i) notes += "shopping list line " + std::to_string(i) + "\n";
    const std::string good = Settings::serialize({{"FIRST_TIME", true}});
    struct Case {
        const char* name;
        std::string bytes;
        bool earlierCopy;  // a .damaged from a previous run is there already
    };
    // The notes come to 13690 bytes. The large case is 1048577 bytes, one more than 1 MiB, and the
    // binary one counts the literal's closing NUL in its 12.
    const Case cases[] = {
        {"someone's notes", notes, false},
        {"a cut-off store", good.substr(0, good.size() - 3), false},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 12), false},
        {"too big to be a store", std::string((1u << 20) + 1, 'x'), false},
        {"an earlier damaged copy is kept too", notes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "store");
        fs::create_directories(dir_ / "store");
        writeFile(file_, c.bytes);
        // With ".damaged" already taken, the copy must go to ".damaged.1" and leave the earlier
        // one as it was.
        const fs::path aside = file_.string() + (c.earlierCopy ? ".damaged.1" : ".damaged");
        if (c.earlierCopy) writeFile(file_.string() + ".damaged", "earlier");

        Settings& s = reopen();
        EXPECT_EQ(readFile(file_), c.bytes) << "reading changes nothing";
        // Cleared after opening, so the single line expected below has to come from the flush.
        log_.clear();
        s.setBool("FIRST_TIME", true);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(aside), c.bytes);
        if (c.earlierCopy) {
            EXPECT_EQ(readFile(file_.string() + ".damaged"), "earlier");
        }
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_EQ(log_[0], "settings \"" + file_.string() + "\" was not a store; kept as \"" + aside.string() + "\"");
        EXPECT_TRUE(reopen().getBool("FIRST_TIME", false));

        // Once our own store stands there, later flushes simply replace it.
        log_.clear();
        reopen().setBool("FIRST_TIME", false);
        ASSERT_TRUE(Settings::instance().flush());
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(readFile(aside), c.bytes);
    }
}

TEST_F(SettingsTest, InterruptedFlushKeepsThePreviousState) {
    Settings& s = reopen();
    s.setBool("FIRST_TIME", true);
    ASSERT_TRUE(s.flush());
    const std::string before = readFile(file_);

    // A crash mid-flush leaves a part-written temporary beside the store, never a cut store.
    const std::string next = Settings::serialize({{"FIRST_TIME", false}});
    // The half-written text says false and the store says true, so reading true proves the
    // temporary was ignored.
    writeFile(file_.string() + ".tmp", next.substr(0, next.size() / 2));
    EXPECT_TRUE(reopen().getBool("FIRST_TIME", false));
    EXPECT_EQ(readFile(file_), before);
    EXPECT_TRUE(log_.empty());

    Settings& after = reopen();
    after.setBool("FIRST_TIME", false);
    ASSERT_TRUE(after.flush()) << "the stale temporary is overwritten";
    EXPECT_FALSE(reopen().getBool("FIRST_TIME", true));
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(SettingsTest, FailedFlushKeepsTheValuesAndTheOldFile) {
    Settings& s = reopen();
    s.setBool("a", true);
    ASSERT_TRUE(s.flush());
    const std::string before = readFile(file_);
    // A folder with something in it stands at the temporary's name, so no file can be opened there
    // for writing.
    fs::create_directories(file_.string() + ".tmp/blocker");  // the temporary cannot be made
    s.setBool("a", false);
    EXPECT_FALSE(s.flush());
    // The log was not cleared since the start, so this also shows that the first open and flush
    // logged nothing.
    EXPECT_EQ(log_.size(), 1u);
    // Memory keeps the new false while the file still holds true.
    EXPECT_FALSE(s.getBool("a", true));
    EXPECT_EQ(readFile(file_), before);
}

TEST(SettingsPathTest, DefaultFolderFollowsXdgThenHome) {
    // Copies the text, because a later setenv may invalidate the pointer from getenv. An empty
    // optional means unset, which differs from set but empty.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME");
    auto home = saved("HOME");
    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Settings::defaultPath(), "/data/xdg/care-game/settings.txt");
    // A relative XDG_DATA_HOME counts as absent, so the path falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/care-game/settings.txt");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/care-game/settings.txt");
    // Without an absolute folder there is no place: never the working folder.
    for (const char* badHome : {"", "relative/home"}) {
        setenv("HOME", badHome, 1);
        EXPECT_EQ(Settings::defaultPath(), "") << badHome;
    }
    unsetenv("HOME");
    EXPECT_EQ(Settings::defaultPath(), "");
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST(SettingsPathTest, WithNoFolderNothingIsStoredAndItIsSaid) {
    const char* v = std::getenv("HOME");
    std::optional<std::string> home = v ? std::optional<std::string>(v) : std::nullopt;
    const char* x = std::getenv("XDG_DATA_HOME");
    std::optional<std::string> xdg = x ? std::optional<std::string>(x) : std::nullopt;
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    const fs::path work = fs::temp_directory_path() / ("care-settings-cwd-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path before = fs::current_path();
    // Works from an empty folder, so a file written relative to the working folder would show up
    // in the is_empty check.
    fs::current_path(work);
    std::vector<std::string> log;
    LogSink old = setLogSink([&](const std::string&, const std::string& line) { log.push_back(line); });

    Settings& s = Settings::instance();
    // Without an argument the path comes from the environment, which now offers no folder.
    s.open();
    s.setBool("FIRST_TIME", true);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.getBool("FIRST_TIME", false)) << "kept in memory for the session";
    // One line in total for the open, the set and the failed flush together.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "settings: no HOME or XDG_DATA_HOME folder, nothing will be stored");
    EXPECT_TRUE(fs::is_empty(work));

    setLogSink(old);
    // Leaves the folder before it is removed.
    fs::current_path(before);
    fs::remove_all(work);
    // Both variables were unset above, so one that was absent at the start needs no restoring.
    if (home) setenv("HOME", home->c_str(), 1);
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
}

}  // namespace
}  // namespace eng
