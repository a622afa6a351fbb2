/*
 * Fuzz checks that feed arbitrary bytes to a reader, the bank store or the Jet copier and abort on
 * any broken promise, so a fuzzer counts it as a crash. Input a reader refuses is not a failure
 * and ends the check early. Accepted content is put into a fresh in-memory bank, exported, read
 * back and compared as text that leaves out file lines, and a second export of the read-back bank
 * must give the same bytes. checkGiftExport starts from a bank built from the bytes rather than
 * from a file. It accepts an export refusal only where exportMayRefuseGift finds a text GIFT
 * cannot carry.
 */
#include "core/fuzz_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "bank/jet_bank.h"
#include "bank/schema.h"
#include "editor/cp1251.h"
#include "editor/formats/aiken_reader.h"
#include "editor/formats/bank_model_store.h"
#include "editor/formats/gift_reader.h"
#include "editor/formats/gift_text.h"
#include "editor/formats/gift_writer.h"
#include "editor/picture_name.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"
#include "render/markup.h"

namespace fuzz_checks {
namespace {

// abort() rather than an exception, so no caller can catch it and the fuzzer sees the failure with
// its message on stderr.
[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

// The content as the bank holds it: themes by number, questions by theme and
// number in file order, without line positions.
std::string canonical(editor::FileContent c) {
    // Themes sort by number and questions by theme and number; stable_sort keeps equal keys in
    // file order, so duplicate numbers still compare the same way on both sides.
    std::stable_sort(c.themes.begin(), c.themes.end(), [](auto& a, auto& b) { return a.number < b.number; });
    std::stable_sort(c.questions.begin(), c.questions.end(),
                     [](auto& a, auto& b) { return std::tie(a.theme, a.number) < std::tie(b.theme, b.number); });
    std::string out;
    for (const auto& t : c.themes) out += "T" + std::to_string(t.number) + "[" + t.title + "]\n";
    for (const auto& q : c.questions) {
        out += "Q" + std::to_string(q.theme) + "." + std::to_string(q.number) + "[" + q.text + "]" +
               std::to_string(q.correct) + "[" + q.picture + "]\n";
        for (const auto& a : q.answers) out += " " + std::to_string(a.number) + "[" + a.text + "]\n";
    }
    return out;
}

// Replaces the content of a freshly made in-memory bank, so nothing but the given content is in
// it.
bank::Database bankWith(const editor::FileContent& content) {
    bank::Database db(":memory:", bank::Database::Mode::Create);
    bank::createBankSchema(db);
    editor::replaceBankContent(db, content);
    return db;
}

// The export may refuse what the file format cannot carry in Windows-1251: a
// character the code page lacks, or texts whose bytes would read back as UTF-8.
bool exportMayRefuse(const editor::FileContent& c) {
    std::string all;
    for (const auto& t : c.themes) all += t.title + "\n";
    for (const auto& q : c.questions) {
        all += q.text + "\n" + q.picture + "\n";
        for (const auto& a : q.answers) all += a.text + "\n";
    }
    // A character with no Windows-1251 code fails the conversion outright.
    editor::Conversion bytes = editor::utf8ToCp1251(all);
    if (!bytes.ok) return true;
    // Plain ASCII converts to the same bytes, so the sizes differ only when non-ASCII characters
    // are present; if those Windows-1251 bytes also form valid UTF-8, the reader would take them
    // as UTF-8 and read back other text.
    return bytes.text.size() != all.size() && editor::isValidUtf8(bytes.text);
}

}  // namespace

void checkTextFormat(std::string_view bytes) {
    editor::FileContent content;
    try {
        // Any file the text reader refuses ends the check; only accepted files have to round trip.
        content = editor::parseTextLines(editor::decodeTextFile(bytes));
    } catch (const editor::TextFileError&) {
        return;
    }
    bank::Database db = bankWith(content);
    editor::ExportFile file;
    try {
        file = editor::buildExportFile(db);
    } catch (const editor::TextFileError& e) {
        // An export refusal counts only when the content holds nothing that Windows-1251 export
        // may refuse.
        if (exportMayRefuse(content)) return;
        broken(std::string("a file that imports is refused by the export: ") + e.what());
    }
    // With no themes there is nothing to read back, but the export must then report zero themes.
    if (content.themes.empty()) {
        if (file.themes != 0) broken("a file without themes exported themes");
        return;
    }
    editor::FileContent back;
    try {
        back = editor::parseTextLines(editor::decodeTextFile(file.bytes));
    } catch (const editor::TextFileError& e) {
        broken(std::string("the export does not read back: ") + e.what());
    }
    // Themes and questions are compared in number order, since the export may write them in
    // another order than the file had them.
    if (canonical(back) != canonical(content))
        broken("the export reads back changed:\n" + canonical(content) + "---\n" + canonical(back));
    bank::Database again = bankWith(back);
    // Export of the read-back bank must give exactly the first export's bytes.
    if (editor::buildExportFile(again).bytes != file.bytes) broken("exporting the read-back bank gives other bytes");
}

namespace {

// The model without its file lines and skipped list, as a bank gives it back.
std::string modelText(const editor::BankModel& m) {
    std::string out;
    for (const auto& t : m.themes) {
        out += "T" + std::to_string(t.number) + "[" + t.title + "]\n";
        for (const auto& q : t.questions) {
            out += "Q" + std::to_string(q.number) + "[" + q.text + "]" + std::to_string(q.right) + "[" + q.picture + "]\n";
            for (const auto& a : q.answers) out += " [" + a + "]\n";
        }
    }
    return out;
}

// Replace on a new empty bank, so the stored model is only what was given.
bank::Database bankWithModel(const editor::BankModel& model) {
    bank::Database db(":memory:", bank::Database::Mode::Create);
    bank::createBankSchema(db);
    editor::writeModelToBank(db, model, editor::WriteMode::Replace);
    return db;
}

}  // namespace

// The model here came from a file the reader accepted, so any GIFT export refusal counts as
// broken, unlike in checkGiftExport.
void checkGift(std::string_view bytes) {
    editor::BankModel model;
    try {
        model = editor::readGift(bytes, "fuzz.gift");
    } catch (const editor::TextFileError&) {
        return;
    }
    bank::Database db = bankWithModel(model);
    const editor::BankModel stored = editor::readBankModel(db);
    // The bank must hold the model exactly as read, apart from file lines and skipped questions.
    if (modelText(stored) != modelText(model)) broken("the bank holds another model:\n" + modelText(model));
    std::string gift;
    try {
        gift = editor::writeGift(stored);
    } catch (const editor::TextFileError& e) {
        broken(std::string("a file that imports is refused by the GIFT export: ") + e.what());
    }
    editor::BankModel back;
    try {
        back = editor::readGift(gift, "fuzz.gift");
    } catch (const editor::TextFileError& e) {
        broken(std::string("the GIFT export does not read back: ") + e.what() + "\n" + gift);
    }
    // What the export writes must read back whole; one skipped question means the export wrote
    // something the reader does not take.
    if (!back.skipped.empty()) broken("the GIFT export reads back with skipped questions:\n" + gift);
    if (modelText(back) != modelText(model))
        broken("the GIFT export reads back changed:\n" + modelText(model) + "---\n" + modelText(back) + "---\n" + gift);
    bank::Database again = bankWithModel(back);
    if (editor::writeGift(editor::readBankModel(again)) != gift) broken("exporting the read-back bank gives other bytes");
}

namespace {

// Cuts a bank model out of the fuzzer's bytes: each text runs to the next byte
// 0x1F (so texts can hold any other byte), counts are taken from single bytes.
class ModelBytes {
public:
    explicit ModelBytes(std::string_view b) : b_(b) {}
    bool done() const { return at_ >= b_.size(); }
    // Maps one byte into lo..hi: with lo 2, hi 6 and byte 12, 12 % 5 = 2 gives 4; once the bytes
    // run out it gives lo, so the model built from them stays finite.
    int count(int lo, int hi) { return done() ? lo : lo + static_cast<unsigned char>(b_[at_++]) % (hi - lo + 1); }
    std::string text() {
        // find gives npos when no 0x1F is left, and min turns that into the end of the input, so
        // the last text runs to the end.
        const std::size_t end = std::min(b_.find('\x1F', at_), b_.size());
        std::string t(b_.substr(at_, end - at_));
        // Steps past the 0x1F separator only when one was found.
        at_ = end < b_.size() ? end + 1 : end;
        return t;
    }

private:
    std::string_view b_;
    std::size_t at_ = 0;
};

// One to four themes of zero to three questions, each with two to six answers, a right answer
// within them, and a picture when the next count is 0, one byte value in four.
editor::BankModel modelFromBytes(std::string_view bytes) {
    ModelBytes in(bytes);
    editor::BankModel m;
    const int themes = in.count(1, 4);
    for (int k = 1; k <= themes; ++k) {
        editor::ModelTheme t{k, in.text(), {}};
        const int questions = in.count(0, 3);
        for (int i = 1; i <= questions; ++i) {
            editor::ModelQuestion q;
            q.number = i;
            q.text = in.text();
            const int answers = in.count(2, 6);
            for (int j = 0; j < answers; ++j) q.answers.push_back(in.text());
            q.right = in.count(1, answers);
            if (in.count(0, 3) == 0) q.picture = in.text();
            t.questions.push_back(std::move(q));
        }
        m.themes.push_back(std::move(t));
    }
    return m;
}

// The blanks a GIFT reader trims from the ends of a line or a text.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What the export may refuse, told apart from the texts themselves.
bool exportMayRefuseGift(const editor::BankModel& m) {
    // Invalid UTF-8 or a NUL byte in a text is refused by the export.
    auto broken = [](const std::string& s) { return !editor::isValidUtf8(s) || s.find('\0') != std::string::npos; };
    // Text that is markup, meaning showingAsWritten changes it, is refused when it has blanks at
    // its ends, a CR, or the picture placeholder, since these would read back changed.
    auto badMarkup = [](const std::string& s) {
        return render::showingAsWritten(s) != s &&
               (isBlank(s.front()) || isBlank(s.back()) || s.find('\r') != std::string::npos ||
                s.find("@@PLUGINFILE@@") != std::string::npos);
    };
    for (const auto& t : m.themes) {
        // Themes without questions are not written, so their titles cannot cause a refusal.
        if (t.questions.empty()) continue;
        if (broken(t.title) || t.title.find_first_of("\r\n") != std::string::npos) return true;
        for (const auto& q : t.questions) {
            if (broken(q.text) || badMarkup(q.text) || broken(q.picture)) return true;
            // A question with neither text nor picture is counted as one the export may refuse.
            if (q.text.empty() && q.picture.empty()) return true;
            if (!q.picture.empty() && editor::pictureNameProblem(q.picture)) return true;
            for (const auto& a : q.answers)
                if (broken(a) || badMarkup(a) || editor::gift::showsNothing(a)) return true;
        }
    }
    return false;
}

}  // namespace

void checkGiftExport(std::string_view bytes) {
    editor::BankModel stored;
    try {
        bank::Database db = bankWithModel(modelFromBytes(bytes));
        stored = editor::readBankModel(db);
    } catch (const editor::Refusal&) {
        // Bytes that give a model the store refuses end the check.
        return;  // a bank the store does not take
    }
    std::string gift;
    try {
        gift = editor::writeGift(stored);
    } catch (const editor::TextFileError& e) {
        if (exportMayRefuseGift(stored)) return;
        broken(std::string("the GIFT export refuses a bank it can carry: ") + e.what() + "\n" + modelText(stored));
    }
    // Themes without questions are not exported, so the expected model keeps only the others,
    // numbered 1, 2 and so on in order: themes 1 (empty), 2 and 3 become 1 and 2.
    editor::BankModel expected;
    for (const auto& t : stored.themes)
        if (!t.questions.empty()) {
            expected.themes.push_back(t);
            expected.themes.back().number = static_cast<int>(expected.themes.size());
        }
    editor::BankModel back;
    try {
        back = editor::readGift(gift, "fuzz.gift");
    } catch (const editor::TextFileError& e) {
        // With every theme empty the export writes no question, and the reader refuses such a
        // file, so that refusal is expected.
        if (expected.themes.empty()) return;  // nothing was written
        broken(std::string("the GIFT export does not read back: ") + e.what() + "\n" + gift);
    }
    if (!back.skipped.empty()) broken("the GIFT export reads back with skipped questions:\n" + gift);
    bank::Database again = bankWithModel(back);
    // The read-back model is stored first and then compared, so the comparison goes through the
    // bank.
    if (modelText(editor::readBankModel(again)) != modelText(expected))
        broken("bank -> GIFT -> bank changed:\n" + modelText(expected) + "---\n" + modelText(back) + "---\n" + gift);
}

// Any Aiken file the reader accepts must give one theme with at least one question, and every
// question must fit the bank's two to six answers with a right answer among them.
void checkAiken(std::string_view bytes) {
    editor::BankModel model;
    try {
        model = editor::readAiken(bytes, "fuzz.txt");
    } catch (const editor::TextFileError&) {
        return;
    }
    if (model.themes.size() != 1 || model.themes[0].questions.empty()) broken("an Aiken file gave no single theme");
    for (const auto& q : model.themes[0].questions)
        if (q.answers.size() < 2 || q.answers.size() > 6 || q.right < 1 || q.right > static_cast<int>(q.answers.size()))
            broken("an Aiken question the bank cannot hold was read");
    bank::Database db = bankWithModel(model);
    if (modelText(editor::readBankModel(db)) != modelText(model)) broken("the bank holds another Aiken model");
}

// Only a crash or an abort counts here; a file that copyJetIntoSqlite turns down with BankError is
// an expected result.
void checkJetReader(std::string_view bytes) {
    // libmdb reads a file by name; one scratch file per process, in memory when the
    // system has a memory file system.
    static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/quiz-jet-check-" + std::to_string(::getpid()) + ".mdb";
    {
        // The inner block closes the stream, so all bytes are in the file before the copier opens
        // it by name.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        bank::Database db = bank::copyJetIntoSqlite(path);
    } catch (const bank::BankError&) {
    }
    ::unlink(path.c_str());
}

}  // namespace fuzz_checks
