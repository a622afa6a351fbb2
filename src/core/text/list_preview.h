#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Lists and grids show at most this many characters of a text; its page shows it
// whole. A bank is outside input: one question of megabytes must not be laid out
// in every row that names it.
constexpr std::size_t kListPreviewChars = 1000;

// The first kListPreviewChars characters of s, with "…" when it was longer.
std::string listPreview(std::string_view s);

}  // namespace text
