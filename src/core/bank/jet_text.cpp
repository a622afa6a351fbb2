/*
 * Converts the bytes of a Jet 4 text or memo value into UTF-8. jetTextToUtf8 turns the input into
 * 16-bit units, either taken two bytes at a time or widened from the one-byte runs of compressed
 * text, and feeds them to Utf16Decoder. The decoder joins surrogate pairs and writes each code
 * point through text::appendUtf8.
 */
#include "bank/jet_text.h"

#include "text/utf8.h"

namespace bank {
namespace {

// Joins surrogate pairs as the UTF-16 units arrive.
class Utf16Decoder {
public:
    explicit Utf16Decoder(std::string& out) : out_(out) {}
    // A pending high surrogate is written as U+FFFD here, so the decoder must be destroyed before
    // out is returned, which the inner block of jetTextToUtf8 ensures.
    ~Utf16Decoder() { flushHigh(); }

    void push(char16_t u) {
        if (u >= 0xD800 && u <= 0xDBFF) {
            flushHigh();
            high_ = u;
            return;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) {
            if (high_) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                text::appendUtf8(out_, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
            } else {
                text::appendUtf8(out_, 0xFFFD);
            }
            return;
        }
        flushHigh();
        text::appendUtf8(out_, u);
    }

private:
    void flushHigh() {
        if (high_) text::appendUtf8(out_, 0xFFFD);
        high_ = 0;
    }

    std::string& out_;
    char16_t high_ = 0;
};

char16_t unitAt(const unsigned char* p) { return static_cast<char16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::string jetTextToUtf8(const unsigned char* data, std::size_t size) {
    std::string out;
    out.reserve(size);
    {
        Utf16Decoder decoder(out);
        if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
            bool oneByte = true;
            std::size_t i = 2;
            while (i < size) {
                if (data[i] == 0) {
                    // A zero byte only switches mode and is never written out.
                    oneByte = !oneByte;
                    ++i;
                } else if (oneByte) {
                    decoder.push(data[i]);
                    ++i;
                } else {
                    // An odd last byte within a two-byte run is dropped.
                    if (i + 1 >= size) break;
                    decoder.push(unitAt(data + i));
                    i += 2;
                }
            }
        } else {
            for (std::size_t i = 0; i + 1 < size; i += 2) decoder.push(unitAt(data + i));
        }
    }
    return out;
}

}  // namespace bank
