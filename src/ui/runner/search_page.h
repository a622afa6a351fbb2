#pragma once
#include <QWidget>
#include <array>

#include "bank/memory_bank.h"
#include "runner_context.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;
class PageView;

namespace runner {

class SearchListModel;

// "Обучение + Поиск данных": the questions of the ticked themes, or of a search
// over all question texts, listed in a grid over TbVoprosi00, and the page of the
// list's current entry in HV1.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    SearchPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 5: the 14 ticked theme items.
    void fillThemeChecklist();
    // Start-up step 12, and whenever Panel31 changes its size (Panel31Resize).
    void CreatPanal2();

    PageView* view() const { return HV1; }
    QTableView* grid() const { return cxGridDBTableView1; }
    bool searchListReady() const { return SearchListReady; }

public slots:
    // "Включить все" / "Выключить все": tick marks only.
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Обновить": the list from the ticked themes.
    void cxButton6Click();
    // Start-up step 11: "Обновить" is left to the page's first opening (listIfPending),
    // so a bank of 140,000 questions keeps no list nobody looks at. Any rebuild
    // before then (a search) takes its place.
    void listWhenFirstOpened() { listPending_ = true; }
    void listIfPending() {
        if (listPending_) cxButton6Click();
    }
    // "Поиск": the list from the search text.
    void cxButton7Click();
    // Empties the search field; the list stays.
    void cxButton8Click();
    // First, previous, next, last entry.
    void Btn1Click();
    void Btn2Click();
    void Btn3Click();
    void Btn4Click();
    // Shows the list's current entry (the data-change handler of DSVoprosi00).
    void DSVoprosi00DataChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListHalf();
    QWidget* buildPageHalf();
    std::array<bool, bank::kThemeSlots> tickedThemes() const;
    template <class Rebuild>
    void rebuildList(Rebuild rebuild);
    void gridRowChosen(int row);
    void showGridRow(int row);

    RunnerContext& ctx_;
    bool SearchListReady = false;
    bool listPending_ = false;
    SearchListModel* model_ = nullptr;

    QGroupBox* cxGroupBox12 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QListWidget* ChListBox = nullptr;
    QPushButton* cxButton6 = nullptr;
    QGroupBox* cxGroupBox14 = nullptr;
    QTableView* cxGridDBTableView1 = nullptr;
    QPushButton* cxButton7 = nullptr;
    QLineEdit* EdSeardh = nullptr;
    QToolButton* cxButton8 = nullptr;
    QWidget* Panel31 = nullptr;
    std::array<QToolButton*, 4> Btn{};
    QGroupBox* cxGroupBox15 = nullptr;
    PageView* HV1 = nullptr;
};

}  // namespace runner
