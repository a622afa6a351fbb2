/*
 * Converts text between UTF-8 and Windows-1251 through iconv, opening and closing one descriptor
 * per call, and checks UTF-8 by hand to find the first bad byte. Both directions share
 * Iconv::convert, which grows its output buffer as needed and, on a character it cannot convert,
 * reports that character's input offset instead of replacing it. utf8CharAt cuts one whole
 * character out of a text for use in messages.
 */
#include "editor/cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace editor {
namespace {

// One iconv descriptor per conversion, closed on every path out.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open signals failure with (iconv_t)-1 rather than a null pointer.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("Кодировка недоступна: ") + from + " -> " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    Conversion convert(std::string_view input) {
        Conversion result;
        // Windows-1251 is one byte per letter and UTF-8 at most three for its letters,
        // so three times the input always suffices; grow anyway if a table surprises us.
        std::string out(input.size() * 3 + 4, '\0');
        // iconv's C prototype takes a non-const input pointer, which it only advances.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t written = 0;
        for (;;) {
            char* dst = out.data() + written;
            std::size_t outLeft = out.size() - written;
            std::size_t rc = iconv(cd_, &in, &inLeft, &dst, &outLeft);
            // written is recomputed from what iconv left free; in and inLeft have already moved
            // past the converted input, so a retry after a resize resumes where this pass stopped.
            written = out.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                // Doubling keeps the bytes already written, and the next turn rebuilds dst from
                // out.data() because resize may move the buffer.
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ: a character the target lacks; EINVAL: a cut-off sequence.
            result.badOffset = input.size() - inLeft;
            return result;
        }
        out.resize(written);
        result.ok = true;
        result.text = std::move(out);
        return result;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::size_t invalidUtf8Offset(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned int cp;
        // Lead bytes 0x80–0xC1 and 0xF5–0xFF fall to the else and fail at once: they are
        // continuation bytes, start only overlong two-byte forms, or would exceed U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        else return i;
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (i + len > s.size()) return i;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Three- and four-byte overlong forms and surrogates can only be seen after decoding: E0
        // 80 80 decodes to 0, below 0x800, and is rejected at i.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return std::string_view::npos;
}

Conversion utf8ToCp1251(std::string_view utf8) {
    Iconv cd("CP1251", "UTF-8");
    return cd.convert(utf8);
}

Conversion cp1251ToUtf8(std::string_view bytes) {
    Iconv cd("UTF-8", "CP1251");
    return cd.convert(bytes);
}

std::string utf8CharAt(std::string_view s, std::size_t offset) {
    if (offset >= s.size()) return {};
    std::size_t end = offset + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    return std::string(s.substr(offset, end - offset));
}

}  // namespace editor
