#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// Windows-1251, the code page of the text export file, through the C library's iconv.
// Texts inside the program are UTF-8.

// Byte offset of the first byte that breaks UTF-8 (overlong forms and surrogates
// included), or npos when s is well-formed.
std::size_t invalidUtf8Offset(std::string_view s);
inline bool isValidUtf8(std::string_view s) { return invalidUtf8Offset(s) == std::string_view::npos; }

// Result of a conversion that may meet a character the other side cannot hold.
struct Conversion {
    bool ok = false;
    std::string text;          // the converted text when ok
    std::size_t badOffset = 0;  // byte offset in the input of the first character that failed
};

// UTF-8 -> Windows-1251. Fails on the first character the code page lacks (an emoji,
// a Chinese letter); nothing is replaced silently.
Conversion utf8ToCp1251(std::string_view utf8);

// Windows-1251 -> UTF-8. Fails on the one byte the code page leaves undefined (0x98).
Conversion cp1251ToUtf8(std::string_view bytes);

// The whole UTF-8 character starting at byte offset, for messages.
std::string utf8CharAt(std::string_view s, std::size_t offset);

}  // namespace editor
