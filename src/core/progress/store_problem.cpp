/*
 * Turns an SQLite failure code into a Russian sentence that names the progress file in guillemets,
 * for the errors the progress store throws.
 */
#include "progress/store_problem.h"

#include <sqlite3.h>

namespace progress {

std::string storeProblem(int sqliteCode, const std::string& path) {
    const std::string named = "«" + path + "»";
    // Masking with 0xFF reduces an extended result code to its primary code, so every busy variant
    // gets the busy sentence; 0 and unlisted codes get the general one.
    switch (sqliteCode & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return "файл прогресса " + named + " повреждён или записан не этой программой";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "файл прогресса " + named + " занят другой программой";
        case SQLITE_READONLY: return "файл прогресса " + named + " доступен только для чтения";
        case SQLITE_CANTOPEN: return "файл прогресса " + named + " не удаётся открыть или создать";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "нет прав на доступ к файлу прогресса " + named;
        case SQLITE_FULL: return "нет места на диске для файла прогресса " + named;
        case SQLITE_NOMEM: return "недостаточно памяти для работы с файлом прогресса " + named;
        default: return "ошибка чтения или записи файла прогресса " + named;
    }
}

}  // namespace progress
