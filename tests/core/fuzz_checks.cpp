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
#include "editor/formats/gift_writer.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

namespace fuzz_checks {
namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

// The content as the bank holds it: themes by number, questions by theme and
// number in file order, without line positions.
std::string canonical(editor::FileContent c) {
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
    editor::Conversion bytes = editor::utf8ToCp1251(all);
    if (!bytes.ok) return true;
    return bytes.text.size() != all.size() && editor::isValidUtf8(bytes.text);
}

}  // namespace

void checkTextFormat(std::string_view bytes) {
    editor::FileContent content;
    try {
        content = editor::parseTextLines(editor::decodeTextFile(bytes));
    } catch (const editor::TextFileError&) {
        return;
    }
    bank::Database db = bankWith(content);
    editor::ExportFile file;
    try {
        file = editor::buildExportFile(db);
    } catch (const editor::TextFileError& e) {
        if (exportMayRefuse(content)) return;
        broken(std::string("a file that imports is refused by the export: ") + e.what());
    }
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
    if (canonical(back) != canonical(content))
        broken("the export reads back changed:\n" + canonical(content) + "---\n" + canonical(back));
    bank::Database again = bankWith(back);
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

bank::Database bankWithModel(const editor::BankModel& model) {
    bank::Database db(":memory:", bank::Database::Mode::Create);
    bank::createBankSchema(db);
    editor::writeModelToBank(db, model, editor::WriteMode::Replace);
    return db;
}

}  // namespace

void checkGift(std::string_view bytes) {
    editor::BankModel model;
    try {
        model = editor::readGift(bytes, "fuzz.gift");
    } catch (const editor::TextFileError&) {
        return;
    }
    bank::Database db = bankWithModel(model);
    const editor::BankModel stored = editor::readBankModel(db);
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
    if (!back.skipped.empty()) broken("the GIFT export reads back with skipped questions:\n" + gift);
    if (modelText(back) != modelText(model))
        broken("the GIFT export reads back changed:\n" + modelText(model) + "---\n" + modelText(back) + "---\n" + gift);
    bank::Database again = bankWithModel(back);
    if (editor::writeGift(editor::readBankModel(again)) != gift) broken("exporting the read-back bank gives other bytes");
}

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

void checkJetReader(std::string_view bytes) {
    // libmdb reads a file by name; one scratch file per process, in memory when the
    // system has a memory file system.
    static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/quiz-jet-check-" + std::to_string(::getpid()) + ".mdb";
    {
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
