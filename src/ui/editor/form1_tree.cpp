// The tree of themes and questions: its rebuild, the selection handler and the
// tool-button states that follow the selection.
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "common/page_view.h"
#include "edit_page.h"
#include "editor/page_build.h"
#include <algorithm>

#include "find_panel.h"
#include "read_only_controls.h"
#include "form1.h"
#include "undo_commands.h"

namespace editor {
namespace {

QIcon themeIcon(QStyle* style) { return style->standardIcon(QStyle::SP_DirIcon); }

QIcon questionIcon(QStyle* style) {
    QIcon icon(style->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    icon.addPixmap(style->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16), QIcon::Selected);
    return icon;
}

}  // namespace

void TForm1::TreeObnov(std::optional<TreePlace> place) {
    // Every change of the bank ends here: the undo commands name the latest.
    if (undoCommands_) undoCommands_->refresh();
    // The numbers of what was found may have changed with the bank.
    if (findPanel_) findPanel_->searchAgain();
    const std::set<std::int64_t> expanded = themesToExpand();
    // The tree is where the author goes on after a change made from a tool bar or a
    // menu: Ctrl+Z and the arrow keys act there, not in the find field.
    TreeDb->setFocus();
    const bool treeShown = treeComplete_ && TreeDb->topLevelItemCount() > 0;
    const std::vector<ThemeSlot> shown = std::move(themes_);
    themes_.clear();
    attachedMenu_ = nullptr;
    // The theme query is read afresh, so a first theme added to an empty bank shows.
    const bool read = dm_ && runCommand([this] {
        themes_ = recountThemes(dm_->Conn);
        dm_->qrtema.open();
    });
    // A change that leaves every theme with its title and its number of questions
    // (a question saved, its answers or picture changed, and their undo) leaves the
    // tree's nodes as they are: rebuilding 140,000 of them is most of a save's time.
    if (read && place && treeShown && !themes_.empty() && themes_ == shown) {
        showPlaceAgain(*place, expanded);
        return;
    }
    treeEvents_ = false;
    TreeDb->clear();
    treeEvents_ = true;
    TbTema_.clear();
    if (!dm_) {
        HV->showPage(QString());
        setButtonsForEmptyBank();
        return;
    }
    if (!read) {
        themes_.clear();
        return;
    }
    if (themes_.empty()) {
        HV->showPage(QString());
        setButtonsForEmptyBank();
        return;
    }
    TbTema_ = buildNodeMap(themes_);

    treeComplete_ = false;
    const QIcon themeIco = themeIcon(style());
    const QIcon questionIco = questionIcon(style());
    QList<QTreeWidgetItem*> themeNodes;
    QTreeWidgetItem* theme = nullptr;
    for (const NodeRow& row : TbTema_) {
        QTreeWidgetItem* node;
        if (row.isTheme()) {
            node = theme = new QTreeWidgetItem(QStringList(QString::fromStdString(row.name)));
            node->setIcon(0, themeIco);
            themeNodes.append(node);
        } else {
            node = new QTreeWidgetItem(theme, QStringList(QString::fromStdString(questionLabel(row.vop))));
            node->setIcon(0, questionIco);
        }
        node->setData(0, Qt::UserRole, row.id);
    }
    TreeDb->addTopLevelItems(themeNodes);
    treeComplete_ = true;

    if (place) {
        selectPlace(*place, expanded);
    } else {
        QTreeWidgetItem* first = TreeDb->topLevelItem(0);
        first->setExpanded(true);
        TreeDb->setCurrentItem(first->childCount() > 0 ? first->child(0) : first);
    }
}

// The place selected again on the tree as it stands; its page and buttons are
// shown afresh even when the place was selected already (its content changed).
void TForm1::showPlaceAgain(TreePlace place, const std::set<std::int64_t>& expanded) {
    QTreeWidgetItem* before = TreeDb->currentItem();
    selectPlace(place, expanded);
    if (TreeDb->currentItem() == before) TreeDbChange(before);
}

TreePlace TForm1::treePlace() const {
    const QTreeWidgetItem* item = TreeDb->currentItem();
    if (!item) return {};
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(TbTema_.size())) return {};
    const NodeRow& row = TbTema_[static_cast<size_t>(index)];
    return row.isTheme() ? TreePlace{row.nb, 0} : TreePlace{row.bil, row.vop};
}

std::set<std::int64_t> TForm1::expandedThemes() const {
    std::set<std::int64_t> expanded;
    for (int i = 0; i < TreeDb->topLevelItemCount() && i < static_cast<int>(themes_.size()); ++i)
        if (TreeDb->topLevelItem(i)->isExpanded()) expanded.insert(themes_[static_cast<size_t>(i)].id);
    return expanded;
}

std::set<std::int64_t> TForm1::themesToExpand() {
    std::set<std::int64_t> expanded = expandedThemes();
    std::set<std::int64_t> shown;
    for (const ThemeSlot& theme : themes_) shown.insert(theme.id);
    for (std::int64_t id : expandedGone_)
        if (!shown.count(id)) expanded.insert(id);
    // Kept for themes that leave the tree now: an undo brings them back by their ids.
    expandedGone_ = expanded;
    return expanded;
}

void TForm1::selectPlace(TreePlace place, const std::set<std::int64_t>& expanded) {
    const int themes = TreeDb->topLevelItemCount();
    QTreeWidgetItem* theme = TreeDb->topLevelItem(std::clamp(place.theme, 1, themes) - 1);
    for (int i = 0; i < themes && i < static_cast<int>(themes_.size()); ++i)
        if (expanded.count(themes_[static_cast<size_t>(i)].id)) TreeDb->topLevelItem(i)->setExpanded(true);
    QTreeWidgetItem* target = theme;
    if (place.question > 0 && theme->childCount() > 0) {
        target = theme->child(std::min(place.question, theme->childCount()) - 1);
        theme->setExpanded(true);
    }
    TreeDb->setCurrentItem(target);
    TreeDb->scrollToItem(target);
}

int TForm1::currentThemePosition() const {
    return dm_ && !dm_->qrtema.isEmpty() ? static_cast<int>(dm_->qrtema.field("numtema").toInt()) : 0;
}

void TForm1::TreeDbChange(QTreeWidgetItem* node) {
    if (!treeEvents_ || !node || !dm_) return;
    TabSh2->clearPictureName();
    const int index = node->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(TbTema_.size())) return;
    const NodeRow row = TbTema_[static_cast<size_t>(index)];
    bank::DatMod& dm = *dm_;

    runCommand([&] {
        // Moving the theme query re-reads the theme's questions; stay when already there.
        const int theme = row.isTheme() ? row.nb : row.bil;
        if (currentThemePosition() != theme) dm.qrtema.locate({{"numtema", theme}});
        if (!row.isTheme()) dm.qrvoprosi.locate({{"idvopr", row.vop}});
        attachedMenu_ = row.isTheme() ? PopupMenu1 : PopupMenu2;
        if (!treeComplete_) return;

        if (!row.isTheme()) {
            setButtonsForQuestion();
            setStatus(QString::fromStdString(
                questionStatus(dm.qrvoprosi.field("idtest").toInt(), dm.qrvoprosi.field("idvopr").toInt())));
            HV->setPictureFolder(pictureFolder_);
            HV->showPage(QString::fromStdString(questionPageOfCurrent(dm, pictureFolder_.toStdString())));
            return;
        }
        const ThemeSlot& slot = themes_[static_cast<size_t>(row.nb - 1)];
        setButtonsForTheme();
        setStatus(QString::fromStdString(themeLoadingStatus(row.nb)));
        HV->setPictureFolder(pictureFolder_);
        HV->showThemePage(
            themePageOfCurrent(dm, row.nb, slot.title, pictureFolder_.toStdString(), progressBarSink()));
        setStatus(QString::fromStdString(themeShownStatus(slot.count)));
        ProgBar1->setValue(0);
    });
}

void TForm1::showTreeMenu(const QPoint& at) {
    if (QTreeWidgetItem* item = TreeDb->itemAt(at)) TreeDb->setCurrentItem(item);
    if (attachedMenu_) attachedMenu_->popup(TreeDb->viewport()->mapToGlobal(at));
}

void TForm1::setButtonsForTheme() {
    for (QToolButton* b : {Buttem1, Buttem2, Buttem3, Butvop1}) b->setEnabled(true);
    for (QToolButton* b : {Butvop2, Butvop3}) b->setEnabled(false);
    showBankAccess();
}

void TForm1::setButtonsForQuestion() {
    for (QToolButton* b : {Buttem1, Buttem2, Buttem3}) b->setEnabled(false);
    for (QToolButton* b : {Butvop1, Butvop2, Butvop3}) b->setEnabled(true);
    showBankAccess();
}

void TForm1::setButtonsForEmptyBank() {
    // Nothing to rename, delete or add a question to; a first theme can be added.
    Buttem1->setEnabled(dm_ != nullptr);
    for (QToolButton* b : {Buttem2, Buttem3, Butvop1, Butvop2, Butvop3}) b->setEnabled(false);
    showBankAccess();
}

void TForm1::showBankAccess() {
    const bool readOnly = dm_ && dm_->Conn.isReadOnly();
    for (QToolButton* b : {Buttem1, Buttem2, Buttem3, Butvop1, Butvop2, Butvop3}) showReadOnly(b, readOnly);
    for (const char* name : {"ToolButton2", "ToolButton3", "ToolButton4"})
        if (auto* b = findChild<QToolButton*>(name)) {
            b->setEnabled(dm_ != nullptr);
            showReadOnly(b, readOnly);
        }
    for (QMenu* menu : {PopupMenu1, PopupMenu2})
        for (QAction* a : menu->actions()) {
            a->setEnabled(true);
            showReadOnly(a, readOnly);
        }
}

}  // namespace editor
