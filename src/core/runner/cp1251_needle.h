#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace runner {

// A search text made ready once for finding it in many texts regardless of case
// (lowerCp1251), without lowering the texts: foundIn(text) answers exactly as
// lowerCp1251(text).find(lowerCp1251(needle)) != npos does.
//
// Lowering is a local rewrite (an ASCII capital, or a pair of bytes that spells a
// Cyrillic capital), so the lowered byte at any place of a text follows from the
// bytes beside it. One byte of the lowered needle is the anchor: the few text
// bytes that lower to it are looked for with memchr, and only where one occurs is
// the whole needle compared, byte by byte after lowering. The anchor is the
// needle byte whose text bytes are expected rarest (a digit rather than a blank,
// never the lead byte shared by all Cyrillic letters), so on a bank of 140,000
// questions the search reads their texts once at memchr's pace.
class Cp1251Needle {
public:
    explicit Cp1251Needle(std::string_view needle);

    bool foundIn(std::string_view text) const;
    bool empty() const { return lowered_.empty(); }

private:
    bool matchesAt(std::string_view text, std::size_t start) const;

    std::string lowered_;
    std::size_t anchor_ = 0;                  // offset of the anchor byte in lowered_
    std::array<unsigned char, 4> sources_{};  // the text bytes that lower to it
    std::size_t sourceCount_ = 0;
};

}  // namespace runner
