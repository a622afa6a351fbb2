/*
 * Shows a modal question box with one accept button per choice and reports which one was pressed
 * by its object name.
 */
#include "choice_box.h"

#include <QMessageBox>
#include <QPushButton>

QString askChoice(const QString& title, const QString& text, const std::vector<ChoiceButton>& buttons) {
    QMessageBox box(QMessageBox::Question, title, text);
    box.setObjectName("BankChoice");
    QPushButton* last = nullptr;
    for (const ChoiceButton& b : buttons) {
        last = box.addButton(b.text, QMessageBox::AcceptRole);
        last->setObjectName(b.name);
        if (!box.defaultButton()) box.setDefaultButton(last);
    }
    box.setEscapeButton(last);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Closing the box without a click answers with the last button's name.
    return clicked ? clicked->objectName() : (last ? last->objectName() : QString());
}
