#pragma once
#include <string>

#include "bank/datmod.h"
#include "editor/editor_error.h"
#include "render/question_page.h"

namespace editor {

// The page of the question on which qrvoprosi stands (short heading).
std::string questionPageOfCurrent(bank::DatMod& dm, const std::string& pictureFolder);

// The page of the theme on which qrtema stands, shown at tree position p with
// title: the theme heading, then every question in idvopr order. One progress
// step per question; qrvoprosi is left on the theme's first question.
render::ThemePage themePageOfCurrent(bank::DatMod& dm, int p, const std::string& title,
                                     const std::string& pictureFolder, const Progress& progress = {});

}  // namespace editor
