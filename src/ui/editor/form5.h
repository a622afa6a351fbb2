#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "bank/schema.h"
#include "bank/sqlite_db.h"

namespace Ui { class EditorForm5; }

namespace editor {

// "Информационные записи базы теста": the six Settings values of the bank by
// position, shown in the order 1, 2, 5, 3, 4, 6. OK stores them trimmed and
// closes; closing by the frame or Esc stores nothing.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(bank::Database& db, QWidget* parent = nullptr);
    ~TForm5() override;

    // Puts the trimmed records into their controls. False when Settings has no
    // row: then there is nothing to show. Controls of missing records stay empty
    // and are disabled, since their values could not be stored.
    bool loadRecords();

    // The control texts by position 1..6 (index 0..5), as typed.
    std::array<QString, bank::kSettingsCount> values() const;

public slots:
    void BitBtn1Click();

private:
    QWidget* control(int position) const;  // 1..6

    std::unique_ptr<Ui::EditorForm5> ui;
    bank::Database& db_;
    // What was read and what the controls showed of it: a record left as shown is
    // stored as read, so line ends the controls rewrite (CR LF) stay as they were.
    std::array<std::string, bank::kSettingsCount> read_;
    std::array<QString, bank::kSettingsCount> shown_;
};

}  // namespace editor
