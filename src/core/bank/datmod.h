#pragma once
#include <array>
#include <string>

#include "bank/query.h"
#include "bank/schema.h"
#include "bank/sqlite_db.h"

namespace bank {

// The bank's connection and its three chained queries, the same in both programs.
// qrtema -> qrvoprosi (questions of the current theme) -> qrotveti (answers of the
// current question): each master's row arrival re-queries its detail.
class DatMod {
public:
    explicit DatMod(Database conn);
    DatMod(const DatMod&) = delete;
    DatMod& operator=(const DatMod&) = delete;

    Database Conn;
    Query qrtema;
    Query qrvoprosi;
    Query qrotveti;
    Query tbSettings;

    // Opens the three queries, each detail on the first row of its master.
    void openChain();
    void closeChain();

    // The six information records by position; a position past the last record
    // repeats the last record's value, an empty table gives empty texts.
    std::array<std::string, kSettingsCount> readSettings();

    // Writes a theme's question count; false when the bank may not be written.
    bool writeThemeCount(std::int64_t themeId, int count);

    void qrtemaAfterScroll();
    void qrvoprosiAfterScroll();

private:
    void wireChain();
};

}  // namespace bank
