#pragma once
#include <string>

namespace app {

// The bank file's extension: without it no open dialog of either program lists the
// file. A name typed without ".mdb" (any case) gets it appended.
std::string withBankExtension(const std::string& path);

// Where "Создать базу…" suggests a new bank: a folder of its own under the
// documents folder, "<documents>/Тесты/Новая база" (then "Новая база 2", 3 …),
// the first that does not exist or is empty, since the pictures of a bank live in
// data/ beside it and two banks in one folder would share them.
std::string newBankFolder(const std::string& documentsFolder);

}  // namespace app
