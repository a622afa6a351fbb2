#include "runner/exam_retake.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "bank/memory_bank.h"
#include "runner/random_source.h"
#include "runner/test_run.h"

namespace runner {

namespace {
// The entry's record in its theme's test source, found by the question's key:
// the copy in the test does not say where it came from. The source holds the
// theme's rows in their order, so the record is the row's position.
int sourceRecord(const bank::InMemoryBank& mem, int theme, const std::string& key) {
    const auto& rows = mem.ThemeRows(theme);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i][bank::Col_id_tem_vop] == key) return static_cast<int>(i) + 1;
    return 0;
}
}  // namespace

std::vector<DrawnEntry> retakeEntries(const bank::InMemoryBank& mem, std::mt19937& gen) {
    const auto& test = mem.TbVoprTest;
    const auto& sheet = mem.TbVoprTest0;
    std::vector<DrawnEntry> entries;
    std::set<std::string> taken;
    for (int i = 0; i < test.count() && i < sheet.count(); ++i) {
        if (sheetResult(sheet.at(i)) == EntryResult::Right) continue;
        const bank::TestQuestionRecord& entry = test.at(i);
        if (!taken.insert(entry.id_tem_vop).second) continue;
        int theme = 0;
        std::from_chars(entry.Tema.data(), entry.Tema.data() + entry.Tema.size(), theme);
        if (theme < 1 || theme > 14) continue;
        if (const int record = sourceRecord(mem, theme, entry.id_tem_vop)) entries.push_back({theme, record});
    }
    for (int i = static_cast<int>(entries.size()) - 1; i > 0; --i)
        std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(drawUniform(gen, 0, i))]);
    return entries;
}

}  // namespace runner
