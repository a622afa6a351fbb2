#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"

namespace editor {

// One theme as the tree shows it: its title and count slots.
struct ThemeSlot {
    std::int64_t id = 0;  // Tema.id
    int position = 0;     // 1..n in numtema order (= numtema in a consistent bank)
    int numtema = 0;
    std::string title;
    int count = 0;        // kolvopr after the recount
    bool operator==(const ThemeSlot&) const = default;
};

// TreeObnov's data step: sets every theme's kolvopr to the number of its questions
// (one transaction; a bank that may not be written now, read-only, busy or on a full
// disk, keeps its stored counts) and
// returns the themes in numtema order with the counts the tree is built from.
std::vector<ThemeSlot> recountThemes(bank::Database& db);

// A row of the node map TbTema: one per tree node in display order.
struct NodeRow {
    int id = 0;        // the node's absolute index in the tree, 0-based
    int nb = 0;        // theme position of a theme node, 0 for a question node
    std::string name;  // theme node: its label; question node: "p_k"
    int bil = 0;       // theme position of a question node, 0 for a theme node
    int vop = 0;       // question number k of a question node, 0 for a theme node

    bool isTheme() const { return nb != 0; }
};

std::vector<NodeRow> buildNodeMap(const std::vector<ThemeSlot>& themes);

// Labels of the tree's nodes.
std::string themeLabel(int position, const std::string& title);  // "Тема 3. Title"
std::string questionLabel(int k);                                // "Вопрос 12"

// Texts of status panel 0.
std::string questionStatus(std::int64_t idtest, std::int64_t idvopr);  // "Тема : 1  Вопрос : 2"
std::string themeLoadingStatus(int position);                          // "Вопросы темы 3"
std::string themeShownStatus(int count);                               // "Вопросов : 7"

}  // namespace editor
