// The page "Результаты" opened from the editor, and its way back to the tree.
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "editor/formats/bank_model_store.h"
#include "form1.h"
#include "results/question_places.h"
#include "results/results_command.h"
#include "results_page.h"

namespace editor {

// Ctrl+R opens the results page from anywhere in the editor window, the same as the menu item.
void TForm1::buildResultsMenu() {
    QMenu* menu = menuBar()->addMenu("Результаты");
    menu->setObjectName("MenuResults");
    QAction* open = menu->addAction("Результаты тестов…", this, &TForm1::showResults);
    open->setObjectName("MenuResultsPage");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
}

void TForm1::showResults() {
    // The page is created once and reused. Its questionChosen signal leads back to this window's
    // tree through showQuestion.
    if (!resultsPage_) {
        resultsPage_ = new ResultsPage({results::localResultsPath(), resultsServerOfSettings()}, this);
        connect(resultsPage_, &ResultsPage::questionChosen, this,
                [this](int theme, int question) { showQuestion({theme, question}); });
    }
    // The statistics are of the bank open now, as it stands now.
    if (dm_) {
        // The bank is re-read on each opening, so the page's question places match the tree as it
        // is now.
        runCommand([this] {
            const BankModel bank = readBankModel(dm_->Conn);
            resultsPage_->setBank(QFileInfo(bankPath_).completeBaseName(), results::bankIdentityOf(bank),
                                  results::questionPlaces(bank));
        });
    } else {
        // With no bank open, the page gets an empty name, identity and place list.
        resultsPage_->setBank({}, {}, {});
    }
    resultsPage_->show();
    resultsPage_->raise();
    resultsPage_->activateWindow();
    resultsPage_->reload();
}

ResultsPage* TForm1::resultsPage() const { return resultsPage_; }

void TForm1::showQuestion(TreePlace place) {
    // Nothing happens with no bank, an empty tree, or an author who keeps unsaved edits on the
    // edit page.
    if (!dm_ || TreeDb->topLevelItemCount() == 0 || !mayDropEditPage("Перейти к вопросу")) return;
    hideEditPage();
    selectPlace(place, expandedThemes());
    // The request comes from the separate results window, so the editor is brought forward and the
    // tree takes the keys.
    raise();
    activateWindow();
    TreeDb->setFocus();
}

}  // namespace editor
