#include "exchange_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace editor {
namespace {

const QString kTextFilter = "Текстовый документ (*.txt)";
const QString kGiftFilter = "GIFT — формат Moodle (*.gift)";
const QString kAikenFilter = "Aiken — список вопросов с ANSWER (*.txt)";

ExchangeFormat formatOfFilter(const QString& filter) {
    if (filter == kGiftFilter) return ExchangeFormat::Gift;
    if (filter == kAikenFilter) return ExchangeFormat::Aiken;
    return ExchangeFormat::Text;
}

}  // namespace

std::optional<ExchangeFile> chooseImportFile(QWidget* parent) {
    QFileDialog dialog(parent, "Импорт данных в базу", QDir::currentPath());
    dialog.setObjectName("OpenDialog1");
    dialog.setNameFilters({kTextFilter, kGiftFilter, kAikenFilter});
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExchangeFile file{dialog.selectedFiles().first(), formatOfFilter(dialog.selectedNameFilter())};
    if (QFileInfo(file.path).suffix().compare("gift", Qt::CaseInsensitive) == 0) file.format = ExchangeFormat::Gift;
    return file;
}

std::optional<ExchangeFile> chooseExportFile(QWidget* parent) {
    QFileDialog dialog(parent, "Экспорт данных из базы", QDir::currentPath());
    dialog.setObjectName("SaveDialog1");
    dialog.setNameFilters({kTextFilter, kGiftFilter});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExchangeFile file{dialog.selectedFiles().first(), formatOfFilter(dialog.selectedNameFilter())};
    // A name typed without extension gets the one of the chosen filter; a ".gift"
    // name is GIFT whatever the filter.
    const QString suffix = QFileInfo(file.path).suffix();
    if (suffix.isEmpty()) file.path += file.format == ExchangeFormat::Gift ? ".gift" : ".txt";
    else if (suffix.compare("gift", Qt::CaseInsensitive) == 0) file.format = ExchangeFormat::Gift;
    return file;
}

std::optional<WriteMode> askImportMode(QWidget* parent, const QString& file, const BankCounts& bank) {
    QMessageBox box(QMessageBox::Question, "Импорт данных в базу",
                    QString("Файл «%1» проверен.\n\n"
                            "«Заменить базу» — удалить все темы (%2), вопросы (%3) и ответы базы и записать "
                            "темы файла.\n"
                            "«Добавить темы» — оставить темы базы и добавить темы файла после них "
                            "(в базе не больше 14 тем).\n\n"
                            "И то и другое можно вернуть командой «Отменить» (Ctrl+Z).")
                        .arg(QFileInfo(file).fileName())
                        .arg(bank.themes)
                        .arg(bank.questions),
                    QMessageBox::NoButton, parent);
    box.setObjectName("ImportModeBox");
    QPushButton* replace = box.addButton("&Заменить базу", QMessageBox::DestructiveRole);
    QPushButton* add = box.addButton("&Добавить темы", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    // Adding is the choice that loses nothing: Enter takes it.
    box.setDefaultButton(add);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) return WriteMode::Replace;
    if (box.clickedButton() == add) return WriteMode::Add;
    return std::nullopt;
}

}  // namespace editor
