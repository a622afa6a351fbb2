// Damaged, foreign, locked and read-only banks: every message names the file and
// says in Russian what happened; SQLite's English may only follow in parentheses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/batch_commands.h"
#include "editor/file_io.h"

using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::TempDir;

namespace {

// The message without the file's name and without the parenthesised parts: what
// the reader must understand without knowing English.
std::string russianPart(std::string message, const std::string& path) {
    // Every occurrence of the path is erased, since a message may name the file more than once.
    for (std::size_t at; (at = message.find(path)) != std::string::npos;) message.erase(at, path.size());
    // Only parenthesised groups holding no other parentheses are removed, e.g. "a (b) c" becomes
    // "a  c".
    return std::regex_replace(message, std::regex("\\([^()]*\\)"), "");
}

void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    // Opening with in|out keeps the file's length; only the bytes from offset onward are replaced.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string batchError(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // Each command here must fail with exit code 1; only its error stream is returned for
    // checking.
    EXPECT_EQ(editor::runBatchCommand(args, out, err), 1);
    return err.str();
}

}  // namespace

TEST(BankMessages, DamagedOrForeignFilesAreNamedAndExplainedInRussian) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* said;
    } cases[] = {
        {"pages of the tables overwritten",
         [](const std::string& p) { overwrite(p, 4096 * 2, std::string(4096 * 6, '\xA5')); }, "файл повреждён"},
        {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, 4096 * 3 + 100); }, "повреждён"},
        {"the table list overwritten", [](const std::string& p) { overwrite(p, 100, std::string(3000, '\x5A')); },
         "повреждён"},
        {"an SQLite header on other bytes",
         [](const std::string& p) {
             // The explicit length keeps the terminating NUL, so the file starts with a complete
             // SQLite header followed by filler. The refusal must then come from the content, not
             // from the header.
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string("SQLite format 3\0", 16)
                                                                  << std::string(5000, '\x11');
         },
         "не является базой вопросов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string bank = dir.file("test.mdb");
        makeBank(bank, simpleThemes(14, 30));
        c.damage(bank);
        // A reading command and a compaction must both report the same damage.
        for (const auto& args : {std::vector<std::string>{"--bank", bank, "--export", dir.file("out.txt")},
                                 std::vector<std::string>{"--bank", bank, "--compact"}}) {
            const std::string err = batchError(args);
            EXPECT_NE(err.find("«" + bank + "»"), std::string::npos) << err;
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
            // After the path and parenthesised parts are removed, any run of three Latin letters
            // means untranslated text reached the user.
            EXPECT_FALSE(std::regex_search(russianPart(err, bank), std::regex("[A-Za-z]{3,}"))) << err;
        }
    }
}

TEST(BankMessages, LockedAndReadOnlyBanksSaySo) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    makeBank(bank, simpleThemes(2, 2));
    // Runs the action, records a failure if no BankError comes, then checks that the message
    // quotes the file, contains the expected words and has no English outside parentheses.
    auto expectMessage = [&](const std::function<void()>& action, const std::string& said,
                             const std::string& file) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const bank::BankError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("«" + file + "»"), std::string::npos) << message;
            EXPECT_NE(message.find(said), std::string::npos) << message;
            EXPECT_FALSE(std::regex_search(russianPart(message, file), std::regex("[A-Za-z]{3,}"))) << message;
        }
    };

    bank::Database db = bank::openBank(bank);
    // With a zero busy timeout, the locked read fails at once instead of waiting.
    sqlite3_busy_timeout(db.handle(), 0);  // the real wait is ten seconds
    bank::Database other = bank::openBank(bank);
    // An exclusive transaction on a second connection blocks even this connection's read.
    other.exec("BEGIN EXCLUSIVE");
    expectMessage([&] { db.prepare("SELECT COUNT(*) FROM Voprosi").step(); }, "база занята другой программой", bank);
    // Released before the read-only checks, which would otherwise meet the lock instead.
    other.exec("ROLLBACK");

    bank::Database readOnly(bank, bank::Database::Mode::ReadOnly);
    expectMessage([&] { readOnly.exec("DELETE FROM Tema"); }, "только для чтения", bank);
    // The folder does not exist, so the message must quote that path, not the bank's.
    expectMessage([&] { bank::Database(dir.file("нет/test.mdb"), bank::Database::Mode::ReadWrite); },
                  "не удаётся открыть", dir.file("нет/test.mdb"));
}
