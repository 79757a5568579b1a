/*
 * Checks the text form of saved progress and the store that keeps it as one named browser value.
 * The codec tests encode and decode sets of keys, then feed the decoder damaged texts. The store
 * tests run WebStore over FakeStorage, a thin layer on a FakeArea that the fixture owns. The area
 * outlives the stores opened on it, so opening a second store stands for reloading the page. Tests
 * make storage calls fail by putting an error text into the area first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "backends/web/progress_codec.h"
#include "backends/web/web_store.h"
#include "platform/log.h"

namespace soiree {
namespace {

TEST(ProgressCodecTest, EveryKeyAndValueSurvivesAsPlainAscii) {
    // The keys are the awkward ones: empty, holding the format's own '=' and '%', not UTF-8, and
    // holding a line break. The explicit length 7 keeps the zero byte and the "tail" after it,
    // which a plain C string would drop. The values include both ends of the 32-bit range.
    const ProgressValues values = {
        {"Coins", 120},
        {"", 5},
        {"Room A=1%", -1},
        {std::string("\xff\xfe\x00tail", 7), 2147483647},
        {"\xc3\xa9t\xc3\xa9\n\t", -2147483647 - 1},
    };
    const std::string text = EncodeProgress(values);
    // Where char is signed, a byte from 0x80 up is negative and fails the first bound; where it is
    // unsigned, it fails the second.
    for (const char byte : text) {
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << "byte " << int(byte) << " in\n" << text;
    }
    ProgressValues decoded;
    std::string error;
    ASSERT_TRUE(DecodeProgress(text, decoded, error)) << error << "\n" << text;
    EXPECT_EQ(decoded, values);

    // The output still holds the five entries from above, so an empty result also shows that
    // decoding replaces the old contents instead of adding to them.
    ASSERT_TRUE(DecodeProgress(EncodeProgress({}), decoded, error)) << error;
    EXPECT_TRUE(decoded.empty());
    // %2a is '*' and %3D is '=', so the first bare '=' on the line is the one that ends the key.
    ASSERT_TRUE(DecodeProgress("soiree-progress 1\nRoom%2a%3D=3\nend 1\n", decoded, error)) << error;
    EXPECT_EQ(decoded, (ProgressValues{{"Room*=", 3}})) << "escapes in either case";
}

TEST(ProgressCodecTest, TextThatIsNotAWholeStoreIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: the value is empty"},
        {"{\"Coins\":5}\n", "line 1: it does not start with"},
        {"soiree-progress 2\nend 0\n", "line 1: it does not start with"},
        {"soiree-progress 1\nCoins=5\n", "line 2: the value is cut short (no end line)"},
        {"soiree-progress 1\nCoins=5\nend 1", "line 3: the value is cut short (no end of line)"},
        {"soiree-progress 1\nCoins=5\nend 2\n", "line 3: it counts 2 entries but holds 1"},
        {"soiree-progress 1\nend x\n", "line 2: the entry count is not a number"},
        {"soiree-progress 1\nend 0\nCoins=5\n", "line 3: there is text after the end line"},
        {"soiree-progress 1\nCoins\nend 1\n", "line 2: an entry without '='"},
        {"soiree-progress 1\nCoins=2147483648\nend 1\n",
         "line 2: the value of \"Coins\" is not a 32-bit integer"},
        {"soiree-progress 1\nCoins=+5\nend 1\n", "not a 32-bit integer"},
        {"soiree-progress 1\nCoins= 5\nend 1\n", "not a 32-bit integer"},
        {"soiree-progress 1\nCoins=\nend 1\n", "not a 32-bit integer"},
        {"soiree-progress 1\nCoins=1\nCoins=2\nend 2\n", "line 3: the key \"Coins\" appears twice"},
        {"soiree-progress 1\nRoom%2=1\nend 1\n",
         "line 2: a '%' in a key is not followed by two hexadecimal digits"},
        {"soiree-progress 1\nRoom%zz=1\nend 1\n", "not followed by two hexadecimal digits"},
        {"soiree-progress 1\nRoom A=1\nend 1\n",
         "line 2: a key holds a byte that should have been written as %XX"},
        {"soiree-progress 1\n\xc3\xa9=1\nend 1\n", "should have been written as %XX"},
    };
    for (const Case& entry : cases) {
        // Starts with an entry so that the last check proves a refused text clears the output,
        // leaving no old or half-read values.
        ProgressValues values = {{"left over", 1}};
        std::string error;
        EXPECT_FALSE(DecodeProgress(entry.text, values, error)) << entry.text;
        EXPECT_NE(error.find(entry.error), std::string::npos) << "for\n" << entry.text << "\ngot: " << error;
        EXPECT_TRUE(values.empty()) << entry.text;
    }
}

// A browser storage area in memory that can be made to fail like a full or refused localStorage.
struct FakeArea {
    // The transparent comparison lets find and contains take a string_view without building a
    // string for each lookup.
    std::map<std::string, std::string, std::less<>> values;
    // Counts attempts, failed ones included.
    int writes = 0;
    // In each of the three failure texts, empty means the operation works; anything else is handed
    // back as the browser's error.
    std::string writeFailure;
    std::string moveFailure;
    std::string readFailure;
};

class FakeStorage final : public BrowserStorage {
public:
    // Keeps a reference only, so the area must outlive the store that owns this object.
    explicit FakeStorage(FakeArea& area) : _area(area) {}
    ReadResult Read(std::string_view name) override {
        // A failed read hides whatever is stored. It differs from a missing name, which gives
        // neither a value nor an error.
        if (!_area.readFailure.empty())
            return {std::nullopt, _area.readFailure};
        auto found = _area.values.find(name);
        if (found == _area.values.end())
            return {};
        return {found->second, {}};
    }
    std::string Write(std::string_view name, std::string_view value) override {
        ++_area.writes;
        // A refused write leaves the previous value in place.
        if (_area.writeFailure.empty())
            _area.values.insert_or_assign(std::string(name), std::string(value));
        return _area.writeFailure;
    }
    std::string Move(std::string_view from, std::string_view to) override {
        if (!_area.moveFailure.empty())
            return _area.moveFailure;
        // Moving the map node carries the stored bytes over untouched, even when they are not
        // valid text. The source name must exist and the target name must be free, because
        // inserting does not replace an entry.
        auto node = _area.values.extract(_area.values.find(from));
        node.key() = std::string(to);
        _area.values.insert(std::move(node));
        return {};
    }
    bool Has(std::string_view name) override { return _area.values.contains(name); }

private:
    FakeArea& _area;
};

class WebStoreTest : public ::testing::Test {
protected:
    // Each call gives the store a new FakeStorage over the same area. The clock is fixed so that
    // tests can spell out the name of a value moved aside. A refused open returns null and leaves
    // its reason in the fixture's error.
    std::unique_ptr<WebStore> Open(std::string* movedAside = nullptr) {
        return WebStore::Open(std::make_unique<FakeStorage>(area), "soiree.progress", error, movedAside,
                              kNow);
    }

    // 2027-01-01 01:39:12 UTC.
    static constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1798767552)};
    FakeArea area;
    std::string error;
};

TEST_F(WebStoreTest, ASaveWritesTheWholeSetInOneValueAndUnsavedChangesAreLostWhole) {
    {
        // The inner scope destroys the store while 999 is still unsaved; the reopened one must
        // read 620.
        auto store = Open();
        ASSERT_TRUE(store) << error;
        EXPECT_FALSE(store->HasUnsavedChanges());
        store->SetInt("Coins", 620);
        store->SetInt(std::string("\xff key", 5), 3);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(area.writes, 1);
        EXPECT_EQ(area.values.size(), 1u) << "one value holds every key";
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(area.writes, 1) << "nothing changed, nothing written";
        store->SetInt("Coins", 999);
    }
    auto reopened = Open();
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->Entries(), (std::vector<std::pair<std::string, int32_t>>{
                                       {"Coins", 620}, {std::string("\xff key", 5), 3}}));
    reopened->DeleteAll();
    // The empty set has to be saved as well, or the next open would bring the old entries back.
    ASSERT_TRUE(reopened->Save());
    EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(WebStoreTest, AFailedSaveKeepsTheChangesAndTheStoredValueForTheNextTry) {
    auto store = Open();
    ASSERT_TRUE(store) << error;
    store->SetInt("Coins", 100);
    ASSERT_TRUE(store->Save());
    // A copy of the stored text, compared after the failed save to show it is byte for byte the
    // same.
    const std::string saved = area.values.at("soiree.progress");

    area.writeFailure = "QuotaExceededError: the quota has been exceeded";
    store->SetInt("Coins", 600);
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_NE(store->lastSaveError().find("QuotaExceededError"), std::string::npos) << store->lastSaveError();
    EXPECT_EQ(log.Count(LogLevel::Error, "saving failed"), 1);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(area.values.at("soiree.progress"), saved);

    area.writeFailure.clear();
    // No value is set again before this retry, so the 600 it writes can only come from the changes
    // kept after the failure.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->lastSaveError().empty());
    EXPECT_EQ(Open()->GetInt("Coins"), 600);
}

TEST_F(WebStoreTest, AnUnreadableValueIsMovedAsideExactlyAndTheGameStartsFresh) {
    // Not UTF-8 either: the copy kept aside must be the stored text itself.
    const std::string unreadable = "soiree-progress 1\nCoins=12\xff";
    area.values["soiree.progress"] = unreadable;
    // Takes the name that the fixed clock would give, so the store must add "-2" rather than
    // replace the earlier copy.
    area.values["soiree.progress.corrupt-20270101T013912Z"] = "an earlier one";
    std::string movedAside;
    LogCapture log;
    auto store = Open(&movedAside);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(movedAside, "soiree.progress.corrupt-20270101T013912Z-2");
    EXPECT_EQ(area.values.at(movedAside), unreadable);
    EXPECT_EQ(area.values.at("soiree.progress.corrupt-20270101T013912Z"), "an earlier one");
    // The normal name is free again, ready for the fresh game's first save.
    EXPECT_FALSE(area.values.contains("soiree.progress"));
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be read"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);

    store->SetInt("Coins", 5);
    ASSERT_TRUE(store->Save());
    std::string secondAside;
    // The new save is readable, so this open moves nothing aside and leaves the name empty.
    EXPECT_EQ(Open(&secondAside)->GetInt("Coins"), 5);
    EXPECT_TRUE(secondAside.empty());
}

TEST_F(WebStoreTest, StorageThatCannotBeReadOrKeepTheUnreadableValueIsRefused) {
    area.readFailure = "SecurityError: access is denied for this document";
    EXPECT_FALSE(Open());
    EXPECT_NE(error.find("browser store \"soiree.progress\": cannot be read: SecurityError"),
              std::string::npos)
        << error;

    area.readFailure.clear();
    area.values["soiree.progress"] = "garbage";
    area.moveFailure = "QuotaExceededError";
    // With the damaged value stuck in place, starting fresh would let the next save destroy it, so
    // the store refuses to open.
    EXPECT_FALSE(Open());
    EXPECT_NE(error.find("cannot be moved aside: QuotaExceededError"), std::string::npos) << error;
    EXPECT_EQ(area.values.at("soiree.progress"), "garbage") << "never overwritten";
}

}  // namespace
}  // namespace soiree
