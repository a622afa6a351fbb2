#pragma once
#include <array>
#include <string>
#include <vector>

namespace progress {

// A bank is known by the titles of its themes, in order: the same exam copied to
// another folder, renamed, or opened from a share keeps the candidate's history,
// and editing questions does not lose it (each question has its own identity). A
// bank whose themes are retitled is another exam, and starts afresh.
std::string bankIdentity(const std::vector<std::string>& themeTitles);

// A question is known by its theme's title, its text and its answers: an edited
// question is another question and starts afresh; a renumbered or moved-up one
// keeps its history.
std::string questionIdentity(const std::string& themeTitle, const std::string& text,
                             const std::vector<std::string>& answers);

}  // namespace progress
