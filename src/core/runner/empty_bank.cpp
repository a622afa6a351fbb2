/*
 * Decides whether the bank holds any question, and supplies the Russian HTML page shown in place
 * of questions when it holds none.
 */
#include "runner/empty_bank.h"

#include "bank/memory_bank.h"

namespace runner {

bool bankHasQuestions(const bank::InMemoryBank& mem) {
    // Theme slots are scanned from 1 to kThemeSlots. A slot without a theme is skipped, and the
    // first theme holding a question ends the scan.
    for (int k = 1; k <= bank::kThemeSlots; ++k)
        if (mem.hasTheme(k) && mem.ThemeQuestionCount(k) > 0) return true;
    return false;
}

std::string emptyBankPage() {
    return "<center><h3>В базе нет ни одного вопроса</h3></center>"
           "<p>Банк вопросов — файл <b>test.mdb</b> в папке, из которой запущена программа, — пуст.</p>"
           "<p>Вопросы в него вносит редактор тестов <b>quizedit</b>: запустите его в той же папке, "
           "добавьте тему («Добавить тему») и вопросы к ней («Добавить вопрос») или загрузите "
           "готовый текстовый файл («Импорт данных в базу»). Картинки к вопросам кладутся в папку "
           "<b>data</b> рядом с базой.</p>"
           "<p>Затем запустите эту программу снова.</p>";
}

}  // namespace runner
