#pragma once
#include <QString>
#include <vector>

// A question answered by one of several named buttons, asked where a program has
// no window yet (no bank at start). The first button is the default, the last one
// the answer of Escape and of closing the box. Returns the clicked button's name.
struct ChoiceButton {
    QString name;  // object name, what the caller compares
    QString text;
};
QString askChoice(const QString& title, const QString& text, const std::vector<ChoiceButton>& buttons);
