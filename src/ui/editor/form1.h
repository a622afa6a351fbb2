#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "bank/datmod.h"
#include "editor/bank_opening.h"
#include "editor/changed_place.h"
#include "editor/editor_error.h"
#include "editor/question_edit.h"
#include "editor/tree_data.h"

class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PageView;

namespace editor {

class BankWatcher;
class EditPage;
class TForm4;
class UndoCommands;
class FindPanel;
class ResultsPage;
namespace undo {
class History;
}

// The editor's main window "Редактор тестов": tree of themes and questions on the
// left, the question page (HV) and the edit page (TabSh2) on the right.
// A node of the tree by the numbers the author sees: theme position and question
// number (0 for the theme node itself). A number past the end means the last one.
struct TreePlace {
    int theme = 1;
    int question = 0;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up with the bank at path: opens it and builds the tree. On failure the
    // message has been shown and the window holds no bank.
    bool FormShow(const QString& bankPath);

    // Opens another bank; a bank that cannot be opened leaves the current one open.
    bool openBankFile(const QString& path, BankAccess access = BankAccess::AsAllowed);
    // Opens a bank as a start with it named on the command line does: its folder
    // becomes the working folder and its data/ the picture folder, and bankOpened
    // tells that it is the bank to remember. On failure all stays as it was.
    bool openBankOfAuthor(const QString& path);

    // Rebuilds the tree from the bank and selects its first question (or theme);
    // with a place, selects that node (or its nearest neighbour), keeps the themes
    // expanded as they were and scrolls to it.
    void TreeObnov(std::optional<TreePlace> place = std::nullopt);
    // Where the tree's selection is now.
    TreePlace treePlace() const;

    bank::DatMod* datMod() const { return dm_.get(); }
    const QString& bankPath() const { return bankPath_; }
    const QString& pictureFolder() const { return pictureFolder_; }
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }
    QString statusText() const;
    const std::vector<NodeRow>& nodeMap() const { return TbTema_; }
    bool editPageShown() const;
    // The page "Результаты" (form1_results.cpp): opens or brings it forward, read afresh.
    void showResults();
    ResultsPage* resultsPage() const;
    // Selects a node of the tree, as a jump from elsewhere (the question statistics).
    void showQuestion(TreePlace place);

signals:
    // Every text that status panel 0 shows, as it is set.
    void statusTextChanged(const QString& text);
    // The author opened the bank at path from the window.
    void bankOpened(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

public slots:
    void ToolButton9Click();
    void Buttem1Click();
    void Buttem2Click();
    void Buttem3Click();
    void Butvop1Click();
    void Butvop2Click();
    void N6Click();  // "Удалить вопрос" of the tool bar and the context menu
    void BitDelVopClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void Image7DblClick();
    void ToolButton17Click();
    void TreeDbChange(QTreeWidgetItem* node);

    // Maintenance commands; their work lives in form1_maintenance.cpp.
    void ToolButton2Click();   // import
    void ToolButton10Click();  // export
    void ToolButton3Click();   // delete all
    void ToolButton4Click();   // compact
    void ToolButton5Click();   // information records

private:
    void FormCreate();
    void buildToolBars();
    void buildMenus();
    void buildEditMenu();                        // form1_undo.cpp
    void showBankAfterUndo(const QString& status);  // form1_undo.cpp
    // Before the bank changes under an open edit page: true when the page may go
    // (nothing typed on it, or the author agreed to lose it).
    bool mayDropEditPage(const QString& command);  // form1_undo.cpp
    // Rebuilds the tree on the node that differs from before, else on the author's place.
    void showChangeSince(const BankOutline& before);  // form1_undo.cpp
    BankOutline outline();                            // form1_undo.cpp
    // The bank or its history changed on disk: the tree and the undo commands are
    // read afresh when another program wrote it.
    void bankChangedOnDisk();                         // form1_undo.cpp
    void buildFind();                               // form1_find.cpp
    void buildResultsMenu();                        // form1_results.cpp
    void buildCentre();
    void buildStatusBar();
    QToolButton* addToolButton(class QToolBar* bar, const char* name, const QString& hint, const QIcon& icon);

    void setStatus(const QString& text);
    void setButtonsForTheme();
    void setButtonsForQuestion();
    void setButtonsForEmptyBank();
    // Every command that would change a bank open for reading only is disabled,
    // with the reason in its tooltip.
    void showBankAccess();
    void showEditPage(const QString& caption);
    void hideEditPage();
    void showTreeMenu(const QPoint& at);
    Progress progressBarSink();
    Progress maintenanceProgress();  // form1_maintenance.cpp
    bool offerToReplaceLineBreaks();  // form1_maintenance.cpp
    void compactAfterChange(const QString& done);  // form1_maintenance.cpp
    // Runs a command that writes the bank; shows a refusal or failure and returns false.
    bool runCommand(const std::function<void()>& command);
    void followReplacedBank();
    void adoptBank(std::unique_ptr<bank::DatMod> dm, const QString& path);
    int currentThemePosition() const;
    // Themes by row id (Tema.id): a theme keeps it when the ones before it go.
    std::set<std::int64_t> expandedThemes() const;                           // form1_tree.cpp
    // The themes to show expanded after a rebuild: those expanded now, and those
    // expanded before they left the tree (an undo may bring them back).
    std::set<std::int64_t> themesToExpand();                                 // form1_tree.cpp
    void showPlaceAgain(TreePlace place, const std::set<std::int64_t>& expanded);
    void selectPlace(TreePlace place, const std::set<std::int64_t>& expanded);  // form1_tree.cpp

    std::unique_ptr<bank::DatMod> dm_;
    std::unique_ptr<undo::History> history_;  // of dm_'s bank; declared after dm_, so it goes first
    UndoCommands* undoCommands_ = nullptr;
    FindPanel* findPanel_ = nullptr;
    QPointer<ResultsPage> resultsPage_;
    BankWatcher* watcher_ = nullptr;
    std::int64_t commitsByOthers_ = 0;  // as last seen; see bankChangedOnDisk
    std::set<std::int64_t> expandedGone_;  // expanded themes no longer in the tree
    QString bankPath_;
    QString pictureFolder_;
    std::vector<ThemeSlot> themes_;  // title and count slots, by position
    std::vector<NodeRow> TbTema_;    // the node map
    bool treeEvents_ = true;
    bool treeComplete_ = true;
    SaveTarget editTarget_;
    TreePlace editPlace_;  // the node the edit page's save shows

    QTreeWidget* TreeDb = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSh1 = nullptr;
    PageView* HV = nullptr;
    EditPage* TabSh2 = nullptr;
    QLabel* statusPanel0 = nullptr;
    QProgressBar* ProgBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* attachedMenu_ = nullptr;
    TForm4* Form4 = nullptr;
    QToolButton* Buttem1 = nullptr;
    QToolButton* Buttem2 = nullptr;
    QToolButton* Buttem3 = nullptr;
    QToolButton* Butvop1 = nullptr;
    QToolButton* Butvop2 = nullptr;
    QToolButton* Butvop3 = nullptr;
};

}  // namespace editor
