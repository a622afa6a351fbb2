// Builds the demo bank: a new empty bank filled by the statements of a SQL file.
// Usage: make_demo_bank BANK.sql test.mdb
#include <fstream>
#include <iostream>
#include <sstream>

#include "bank/schema.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Использование: make_demo_bank ФАЙЛ.sql test.mdb\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "Не удалось прочитать «" << argv[1] << "»\n";
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();
    try {
        bank::Database db = bank::createEmptyBank(argv[2]);
        bank::Transaction tx(db);
        db.exec(sql.str());
        tx.commit();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
