/*
 * Runs the file dialogs and the mode question of exchange-format import and export. A chosen name
 * filter is mapped back to an ExchangeFormat by comparing its text with the three filter strings,
 * and a .gift suffix overrides that result. readImportFile falls back to guessOtherFormat when the
 * chosen reader throws, and asks before reading the file in the guessed format. askImportMode then
 * lets the author replace the bank or add the file's themes.
 */
#include "exchange_file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "editor/formats/format_guess.h"
#include "message_boxes.h"

namespace editor {
namespace {

// The text and Aiken filters share *.txt, so only the selected filter string tells them apart.
const QString kTextFilter = "Текстовый документ (*.txt)";
const QString kGiftFilter = "GIFT — формат Moodle (*.gift)";
const QString kAikenFilter = "Aiken — список вопросов с ANSWER (*.txt)";

// Any filter other than the GIFT and Aiken strings, the text one included, gives Text.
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
    // A cancelled dialog or an empty selection gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExchangeFile file{dialog.selectedFiles().first(), formatOfFilter(dialog.selectedNameFilter())};
    // The comparison ignores case, so "Quiz.GIFT" is read as GIFT whichever filter was chosen.
    if (QFileInfo(file.path).suffix().compare("gift", Qt::CaseInsensitive) == 0) file.format = ExchangeFormat::Gift;
    return file;
}

std::optional<ExchangeFile> chooseExportFile(QWidget* parent) {
    QFileDialog dialog(parent, "Экспорт данных из базы", QDir::currentPath());
    dialog.setObjectName("SaveDialog1");
    // Aiken is offered only for import.
    dialog.setNameFilters({kTextFilter, kGiftFilter});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExchangeFile file{dialog.selectedFiles().first(), formatOfFilter(dialog.selectedNameFilter())};
    // A name typed without extension gets the one of the chosen filter; a ".gift"
    // name is GIFT whatever the filter.
    const QString suffix = QFileInfo(file.path).suffix();
    // With the GIFT filter, "quiz" becomes "quiz.gift" and "quiz" under the text filter becomes
    // "quiz.txt". A "quiz.txt" typed under the GIFT filter keeps its name and stays GIFT.
    if (suffix.isEmpty()) file.path += file.format == ExchangeFormat::Gift ? ".gift" : ".txt";
    else if (suffix.compare("gift", Qt::CaseInsensitive) == 0) file.format = ExchangeFormat::Gift;
    return file;
}

std::optional<BankModel> readImportFile(QWidget* parent, ExchangeFile& file) {
    try {
        return readExchangeFile(file.path.toStdString(), file.format);
    } catch (const std::exception&) {
        auto guessed = guessOtherFormat(file.path.toStdString(), file.format);
        // When no other format fits, the reader's original exception is thrown again unchanged.
        if (!guessed) throw;
        const QString format = QString::fromStdString(exchangeFormatTitle(guessed->format));
        const QString question =
            QString("Файл «%1» записан не в формате «%2», а в формате %3: %4\n\nПрочитать его как %3?")
                .arg(QFileInfo(file.path).fileName(), QString::fromStdString(exchangeFormatTitle(file.format)),
                     format, QString::fromStdString(describeImportChoice({}, guessed->content).fileHolds));
        if (!askAuthor(parent, "Импорт данных в базу", question)) return std::nullopt;
        // file.format is updated, so the caller sees the format the file was actually read in.
        file.format = guessed->format;
        return std::move(guessed->content);
    }
}

std::optional<WriteMode> askImportMode(QWidget* parent, const QString& file, const ImportChoice& choice) {
    // A long name is cut in its middle, where it is least telling; the tooltip has it whole.
    const QString name = QFileInfo(file).fileName();
    // The name is elided to 420 pixels in the application font.
    const QString shown = QFontMetrics(QApplication::font()).elidedText(name, Qt::ElideMiddle, 420);
    const QString add_ = QString::fromStdString(choice.addProblem ? *choice.addProblem : choice.addDoes);
    QMessageBox box(QMessageBox::Question, "Импорт данных в базу",
                    QString("Файл «%1» проверен. %2\n\n%3\n%4\n\n"
                            "И то и другое можно вернуть командой «Отменить» (Ctrl+Z).")
                        .arg(shown, QString::fromStdString(choice.fileHolds),
                             QString::fromStdString(choice.replaceDoes), add_),
                    QMessageBox::NoButton, parent);
    box.setObjectName("ImportModeBox");
    box.setTextFormat(Qt::PlainText);
    // The tooltip is set only when QMessageBox's internal label is found under that object name;
    // otherwise the box shows without it.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) label->setToolTip(QDir::toNativeSeparators(file));
    QPushButton* replace = box.addButton("&Заменить базу", QMessageBox::DestructiveRole);
    QPushButton* add = box.addButton("&Добавить темы", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    if (choice.addProblem) {
        // Not offered, and not the default: Enter cancels, and the button says why.
        add->setEnabled(false);
        add->setToolTip(QString::fromStdString(*choice.addProblem));
        box.setDefaultButton(cancel);
    } else {
        // Adding is the choice that loses nothing: Enter takes it.
        box.setDefaultButton(add);
    }
    box.setEscapeButton(cancel);
    box.exec();
    // Cancel, Esc and closing the box all fall through to nullopt.
    if (box.clickedButton() == replace) return WriteMode::Replace;
    if (box.clickedButton() == add) return WriteMode::Add;
    return std::nullopt;
}

}  // namespace editor
