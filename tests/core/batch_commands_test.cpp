// quizedit's batch commands: what they print, their exit codes, and the bank after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/batch_commands.h"
#include "editor/file_io.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

using editor::runBatchCommand;
using testing_support::bankSnapshot;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::strayFiles;
using testing_support::TempDir;

namespace {

// An empty code means the arguments held no batch command, and the window is to start.
struct BatchRun {
    std::optional<int> code;
    std::string out, err;
};

// Runs the command in-process, collecting both streams as strings.
BatchRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    BatchRun r;
    r.code = runBatchCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST(BatchCommands, ExportThenImportIntoAnotherBankThenCompact) {
    TempDir dir;
    makeBank(dir.file("a.mdb"), simpleThemes(3, 4));
    makeBank(dir.file("b.mdb"), simpleThemes(1, 1), {"b1", "b2", "b3", "b4", "b5", "b6"});

    BatchRun exported = run({"--bank", dir.file("a.mdb"), "--export", dir.file("a.txt")});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_TRUE(contains(exported.out, "тем 3, вопросов 12")) << exported.out;
    EXPECT_EQ(exported.err, "");
    {
        bank::Database a = bank::openBank(dir.file("a.mdb"));
        // The exported file must be byte-identical to buildExportFile of the same bank.
        EXPECT_EQ(editor::readWholeFile(dir.file("a.txt")), editor::buildExportFile(a).bytes);
    }

    // Both "--key=value" and "--key value" forms are accepted, in any order.
    BatchRun imported = run({"--import=" + dir.file("a.txt"), "--bank=" + dir.file("b.mdb")});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_TRUE(contains(imported.out, "тем 3, вопросов 12, ответов 36. База сжата.")) << imported.out;
    // Without Settings, b now equals a: the import replaced b's one theme, while b's own Settings
    // stay.
    EXPECT_EQ(bankSnapshot(dir.file("b.mdb"), false), bankSnapshot(dir.file("a.mdb"), false));
    EXPECT_TRUE(contains(bankSnapshot(dir.file("b.mdb")), "[b6]"));

    BatchRun compacted = run({"--compact", "--bank", dir.file("b.mdb")});
    EXPECT_EQ(compacted.code, 0) << compacted.err;
    // A separate --compact reports the size before and after.
    EXPECT_TRUE(contains(compacted.out, "сжата: было ")) << compacted.out;
    // Beside the bank only its undo history (the import can be undone).
    EXPECT_EQ(strayFiles(dir.path(), {"a.mdb", "b.mdb", "b.mdb.history", "a.txt"}), "");
}

TEST(BatchCommands, FailuresGoToStandardErrorWithNonZeroExit) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(2, 2));
    makeBank(dir.file("empty.mdb"), {});
    const std::string before = bankSnapshot(dir.file("test.mdb"));
    std::ofstream(dir.file("bad.txt"), std::ios::binary) << "01.Tema\r\n\r\n01.01.Q\r\nx\r\n1.a\r\n\r\n";

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"--bank", dir.file("test.mdb"), "--import", dir.file("bad.txt")}, 1, "Строка 4: «x» — номер верного ответа"},
        {{"--bank", dir.file("test.mdb"), "--import", dir.file("none.txt")}, 1, "none.txt"},
        {{"--bank", dir.file("none.mdb"), "--compact"}, 1, "не найден"},
        {{"--bank", dir.file("empty.mdb"), "--export", dir.file("out.txt")}, 1, "нет ни одной темы"},
        {{"--bank", dir.file("test.mdb"), "--export", dir.file("нет/out.txt")}, 1, "Не удалось создать файл в папке"},
        {{"--bank", dir.file("test.mdb"), "--export", dir.file("./test.mdb")}, 1, "это сама база вопросов"},
        {{"--import"}, 2, "После --import нужно имя файла"},
        {{"--compact", "--export", "x.txt"}, 2, "одну команду"},
        {{"--compact", "--verbose"}, 2, "Неизвестный ключ «--verbose»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        BatchRun r = run(c.args);
        // Failures of the work exit with 1; wrong usage of the options exits with 2.
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        // On failure nothing at all goes to standard output.
        EXPECT_EQ(r.out, "");
    }
    // No case changed test.mdb, including the bad import and the export aimed at the bank itself.
    EXPECT_EQ(bankSnapshot(dir.file("test.mdb")), before);
    // No partial out.txt, history or temporary file is left behind.
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "empty.mdb", "bad.txt"}), "");
}

TEST(BatchCommands, WithoutACommandTheWindowStarts) {
    // Neither --bank alone nor Qt's -platform option is a command, so each of these starts the
    // window.
    EXPECT_EQ(run({}).code, std::nullopt);
    EXPECT_EQ(run({"--bank", "other.mdb"}).code, std::nullopt);
    EXPECT_EQ(run({"-platform", "offscreen"}).code, std::nullopt);
    BatchRun help = run({"--help"});
    // --help is handled as a batch command and prints usage with exit code 0.
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(contains(help.out, "--import ФАЙЛ")) << help.out;
}

TEST(BatchCommands, AnAccessBankIsConvertedFirstAndSaysSo) {
    TempDir dir;
    // A copy of the Access sample, so the conversion does not touch the test data.
    std::filesystem::copy_file(QUIZ_TESTDATA_DIR "/jet/bank3.mdb", dir.file("test.mdb"));
    BatchRun r = run({"--bank", dir.file("test.mdb"), "--export", dir.file("bank.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    // The first output line must name the bank: the conversion is reported before the export's own
    // output.
    const std::string firstLine = r.out.substr(0, r.out.find('\n'));
    EXPECT_TRUE(contains(firstLine, "test.mdb")) << r.out;
    EXPECT_TRUE(contains(r.out, "тем 3, вопросов 6.")) << r.out;
    EXPECT_EQ(bank::detectFileKind(dir.file("test.mdb")), bank::FileKind::Sqlite);
    // The original Access file is kept beside the bank under the .jet.bak suffix.
    EXPECT_EQ(bank::detectFileKind(dir.file("test.mdb.jet.bak")), bank::FileKind::Jet);
    auto lines = editor::decodeTextFile(editor::readWholeFile(dir.file("bank.txt")));
    ASSERT_FALSE(lines.empty());
    // The exported text starts with the first theme's numbered heading.
    EXPECT_EQ(lines[0], "01.Общие требования безопасности");
}
