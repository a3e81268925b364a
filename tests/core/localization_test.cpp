/*
 * Checks how the language of the texts is chosen, how their tables are loaded and how single texts
 * are looked up. The system language, or the player's stored choice, gives a code;
 * InitLocalization reads the table of that code from the resource root, and GetString then answers
 * from it or gives nothing. LoadLocalization takes the text of a table directly, which lets the
 * fault tests do without files. Language, root and loaded table are shared by the process: the
 * first two are put back after each test, and tests that look texts up load their own table first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/progress_store.h"
#include "platform/render/screen.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/store/key_value_store.h"
#include "support/temp_dir.h"

namespace trio {
namespace {

namespace fs = std::filesystem;

// Sets the system language for one test.
class LanguageTest : public testing::Test {
  protected:
    void TearDown() override { SetLanguage(previous_); }

    static void SetLanguage(const std::string& language) {
        using platform::Screen;
        // Screen::Set takes all values at once, so the others are passed back unchanged.
        Screen::Set(Screen::width(), Screen::height(), Screen::dpi(), language);
    }

  private:
    // Read when the fixture is constructed, before SetUp or the test body can change the language.
    std::string previous_ = platform::Screen::language();
};

using LocalizationLanguage = LanguageTest;

TEST_F(LocalizationLanguage, RussianUkrainianAndBelarusianReadRussianAllOthersEnglish) {
    // Case does not matter and a region after "-" or "_" is ignored, but the language part must
    // match as a whole: "bel" is known, while "russian" does not pass for "ru". An empty language
    // reads English.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"},    {"uk", "ru"},          {"be", "ru"},      {"RU", "ru"},
        {"ru-RU", "ru"}, {"uk_UA.UTF-8", "ru"}, {"bel", "ru"},     {"de", "en"},
        {"en", "en"},    {"bg", "en"},          {"russian", "en"}, {"", "en"},
    };
    for (const auto& [language, code] : cases) {
        SetLanguage(language);
        EXPECT_EQ(Helper::GetLangCode(), code) << language;
    }
}

TEST_F(LocalizationLanguage, ThePlayersChoiceOutranksTheSystemLanguageOnceMade) {
    platform::KeyValueStore store(platform::KeyValueStore::kInMemory);
    ProgressStore::Use(&store);
    SetLanguage("de");
    EXPECT_EQ(Helper::GetLangCode(), "en");
    Helper::SwitchLanguage("ru");
    EXPECT_EQ(Helper::GetLangCode(), "ru");
    // Ukrainian alone would give "ru", so the "en" below can only come from the player's choice.
    SetLanguage("uk");
    Helper::SwitchLanguage("en");
    EXPECT_EQ(Helper::GetLangCode(), "en");
    // The store is a local variable, so ProgressStore must drop its pointer before the test
    // returns.
    ProgressStore::Use(nullptr);
}

// Tables written into a resource folder of their own.
class LocalizationTest : public LanguageTest {
  protected:
    void SetUp() override { platform::Resources::SetRoot(resources_.path()); }
    // Overriding TearDown hides the base one, which has to be called here or the language would
    // leak into the next test.
    void TearDown() override {
        platform::Resources::SetRoot(previous_);
        LanguageTest::TearDown();
    }

    // The file carries ".json", while the loader names the table without it, as in
    // "Strings/en/strings".
    void WriteTable(const std::string& code, const std::string& text) {
        fs::create_directories(resources_ / ("Strings/" + code));
        resources_.Write("Strings/" + code + "/strings.json", text);
    }

  private:
    testing_support::TempDir resources_;
    // Separate from the private member of the same name in LanguageTest: this one keeps the
    // folder, that one the language. It is set at construction, before SetUp moves the root.
    fs::path previous_ = platform::Resources::Root();
};

TEST_F(LocalizationTest, LoadsTheTableOfThePlayersLanguage) {
    WriteTable("en", R"({"levelComplete": [{"key": "Perfect", "value": "Perfect!"}],
                         "lobby": [{"key": "txtPlay", "value": "Play"}]})");
    // In a raw string the \n stays two characters, an escape that the JSON parser turns into the
    // line break expected below. The extra member "note" must not stop the load.
    WriteTable("ru", R"({"levelComplete": [{"key": "Perfect", "value": "Блестяще!\nВот это да"},
                                           {"key": "Good", "value": "Отлично!", "note": "ignored"}]})");

    // Ukrainian has no table of its own here and reads the Russian one.
    SetLanguage("uk");
    LocalizationManager::InitLocalization();
    EXPECT_EQ(LocalizationManager::GetString("levelComplete", "Perfect"), "Блестяще!\nВот это да");
    EXPECT_EQ(LocalizationManager::GetString("levelComplete", "Good"), "Отлично!");
    // No fallback to the other language, nor to the key.
    EXPECT_EQ(LocalizationManager::GetString("lobby", "txtPlay"), std::nullopt);

    // A second load replaces the first table whole: "Good" stood only in the Russian one and is
    // gone afterwards.
    SetLanguage("de");
    LocalizationManager::InitLocalization();
    EXPECT_EQ(LocalizationManager::GetString("levelComplete", "Perfect"), "Perfect!");
    EXPECT_EQ(LocalizationManager::GetString("levelComplete", "Good"), std::nullopt);
    EXPECT_EQ(LocalizationManager::GetString("results", "Perfect"), std::nullopt);
    EXPECT_EQ(LocalizationManager::GetString("lobby", "txtPlay"), "Play");
}

TEST_F(LocalizationTest, MissingTableStopsLoadingAndLeavesNoTexts) {
    WriteTable("en", R"({"lobby": [{"key": "txtPlay", "value": "Play"}]})");
    SetLanguage("en");
    // Loads a good table first, so that the failed load has texts to remove.
    LocalizationManager::InitLocalization();

    SetLanguage("ru");
    EXPECT_THROW(LocalizationManager::InitLocalization(), platform::ResourceError);
    EXPECT_EQ(LocalizationManager::GetString("lobby", "txtPlay"), std::nullopt);
}

TEST_F(LocalizationTest, MalformedTableStopsAtTheFaultKeepingTheFormsBefore) {
    // Each case is put between these two pieces, which gives valid JSON with a sound form on
    // either side of the faulty "menu".
    const std::string before = R"({"lobby": [{"key": "txtPlay", "value": "Play"}], "menu": )";
    const std::string after = R"(, "results": [{"key": "txtSparaLevel", "value": "Level "}]})";
    // A message gives the path to the fault, with places counted from 0: in "[1]" the number 1 is
    // the first entry, hence menu[0], and a repeated key is reported at its second use, menu[1].
    const struct {
        std::string form;
        const char* message;
    } cases[] = {
        {"{}", "menu: an object where an array of texts belongs"},
        {"[1]", "menu[0]: a number where a key and value belong"},
        {R"([{"value": "On"}])", "menu[0]: no member \"key\""},
        {R"([{"key": "txtEnabled"}])", "menu[0]: no member \"value\""},
        {R"([{"key": 7, "value": "On"}])", "menu[0].key: a number where a string belongs"},
        {R"([{"key": "txtEnabled", "value": null}])", "menu[0].value: null where a string belongs"},
        {R"([{"key": "a", "value": "1"}, {"key": "a", "value": "2"}])",
         "menu[1].key: \"a\" is given twice"},
    };
    for (const auto& [form, message] : cases) {
        try {
            LocalizationManager::LoadLocalization(before + form + after, "Strings/en/strings");
            ADD_FAILURE() << "no error for " << form;
        } catch (const platform::DataError& error) {
            // The name passed to LoadLocalization heads the message, so the reader knows which
            // table is at fault.
            EXPECT_EQ(std::string(error.what()), std::string("Strings/en/strings: ") + message);
        }
        EXPECT_EQ(LocalizationManager::GetString("lobby", "txtPlay"), "Play") << form;
        // In the case of the repeated key the first "a" was sound, yet it is not kept either: a
        // faulty form is dropped whole.
        EXPECT_EQ(LocalizationManager::GetString("menu", "a"), std::nullopt) << form;
        // Loading stops at the fault, so the sound form after it is never reached.
        EXPECT_EQ(LocalizationManager::GetString("results", "txtSparaLevel"), std::nullopt);
    }
}

TEST_F(LocalizationTest, ATextTheTableLacksIsLoggedOnceForEachTableLoaded) {
    const std::string table = R"({"lobby": [{"key": "txtPlay", "value": "Play"}]})";
    platform::LogCapture log;
    LocalizationManager::LoadLocalization(table, "Strings/ru/strings");
    // Three rounds make nine lookups, six of them for missing texts, but only two lines may be
    // logged, one for each missing text.
    for (int relabelling = 0; relabelling < 3; ++relabelling) {
        LocalizationManager::GetString("lobby", "txtPlay");
        LocalizationManager::GetString("lobby", "txtMenu");
        LocalizationManager::GetString("menu", "txtHome");
    }
    EXPECT_EQ(log.ErrorLines(),
              (std::vector<std::string>{"Strings/ru/strings: no text lobby.txtMenu",
                                        "Strings/ru/strings: no text menu.txtHome"}));

    // A new load forgets what was reported, so the same missing text is logged again, now under
    // the new table's name.
    LocalizationManager::LoadLocalization(table, "Strings/en/strings");
    LocalizationManager::GetString("lobby", "txtMenu");
    // ASSERT, because the next line reads the third entry.
    ASSERT_EQ(log.ErrorLines().size(), 3u);
    EXPECT_EQ(log.ErrorLines()[2], "Strings/en/strings: no text lobby.txtMenu");
}

TEST_F(LocalizationTest, TextThatIsNotATableOfFormsStopsLoading) {
    // Bytes are counted from 1: in the first text the stray brace is the 12th, in the second the
    // byte that is not UTF-8 follows the quote. The third is valid JSON whose top level has the
    // wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"lobby": [})", "Strings/ru/strings: byte 12: not JSON: parse error"},
        {"\"\xff\"", "Strings/ru/strings: byte 2: not JSON: parse error"},
        {R"(["lobby"])", "Strings/ru/strings: top level: an array where an object of forms"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LocalizationManager::LoadLocalization(text, "Strings/ru/strings");
            ADD_FAILURE() << "no error for " << text;
        } catch (const platform::DataError& error) {
            // Position 0 means that the error begins with the message; whatever follows it is not
            // compared.
            EXPECT_EQ(std::string(error.what()).find(message), 0u) << error.what();
        }
    }
}

// Every text that the screens ask for by name, in each shipped table, and the two tables with
// the same forms and keys.
TEST_F(LocalizationLanguage, ShippedTablesHoldEveryTextAskedForByName) {
    // LanguageTest restores only the language, so this test saves the root and puts it back
    // itself.
    const fs::path previous = platform::Resources::Root();
    platform::Resources::SetRoot(platform::Resources::DefaultRoot());
    const std::pair<const char*, std::set<std::string>> named[] = {
        {"gameDescription",
         {"start", "next", "sudokuDescription", "sudokuDescription2", "sparaDescription",
          "survivDescription"}},
        {"levelComplete", {"scoreCount", "Perfect", "Good", "NotBad"}},
        {"menu", {"txtEnabled", "txtDisabled", "shareText"}},
        {"results",
         {"txtSudokuLevel", "txtSudokuBestScore", "txtSparaLevel", "txtSparaBestScore",
          "txtSurvivLevel", "txtSurvivBestScore"}},
    };
    // One set of form and key pairs for each language, in the order of `languages`.
    std::set<std::pair<std::string, std::string>> keys[2];
    const char* languages[] = {"en", "ru"};
    for (int i = 0; i < 2; ++i) {
        SetLanguage(languages[i]);
        LocalizationManager::InitLocalization();
        for (const auto& [form, names] : named) {
            for (const std::string& name : names) {
                const auto text = LocalizationManager::GetString(form, name);
                EXPECT_TRUE(text && !text->empty()) << languages[i] << " " << form << "." << name;
            }
        }
        // GetString can only answer for names already known, so the table is parsed again here to
        // list all its keys.
        const auto table = nlohmann::json::parse(
            platform::Resources::LoadText(std::string("Strings/") + languages[i] + "/strings"));
        for (const auto& [form, texts] : table.items()) {
            // The pair with an empty key stands for the form itself, so a form without texts in
            // just one table is noticed too.
            keys[i].emplace(form, "");
            for (const auto& text : texts) {
                keys[i].emplace(form, text["key"]);
            }
        }
    }
    // Sets compare without regard to the order of the texts in the files, and the values, which
    // differ by language, are left out.
    EXPECT_EQ(keys[0], keys[1]);
    platform::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace trio
