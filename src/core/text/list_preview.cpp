#include "text/list_preview.h"

#include "text/utf8.h"

namespace text {

std::string listPreview(std::string_view s) {
    // A text of no more bytes than the limit has no more characters either.
    if (s.size() <= kListPreviewChars) return std::string(s);
    std::string cut = cutChars(s, kListPreviewChars);
    if (cut.size() < s.size()) cut += "…";
    return cut;
}

}  // namespace text
