#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace render {

// The file a page's picture or background reference may open, or nothing. Page
// texts come from imported files written by anybody, so a page reaches only its
// picture folder, by bare file name: `reference` is either such a name or the
// folder followed by one (as the page builder writes them). Any other reference —
// another folder, "..", a URL with a scheme, a CSS url() of another file — opens
// nothing and shows as a missing picture. `folder` ends with '/'; an empty folder
// allows nothing.
std::optional<std::string> pictureFileOf(const std::string& folder, std::string_view reference);

}  // namespace render
