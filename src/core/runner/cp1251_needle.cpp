#include "runner/cp1251_needle.h"

#include <cstring>
#include <limits>

#include "runner/cp1251_case.h"

namespace runner {
namespace {

// The byte at `at` of text as lowerCp1251(text) has it. A capital's pair is
// lowered as a whole; its second byte tells whether the lead byte changes, and
// its lead byte tells whether the second one does.
unsigned char loweredAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    if (c == 0xD0) {
        if (at + 1 >= text.size()) return c;
        const auto next = static_cast<unsigned char>(text[at + 1]);
        const bool toD1 = (next >= 0xA0 && next <= 0xAF) || (next >= 0x81 && next <= 0x8F && next != 0x8D);
        return toD1 ? 0xD1 : c;
    }
    if (at == 0 || c > 0xBF) return c;
    const auto lead = static_cast<unsigned char>(text[at - 1]);
    if (lead == 0xD0) {
        if (c >= 0x90 && c <= 0x9F) return static_cast<unsigned char>(c + 0x20);
        if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0x20);
        if (c >= 0x81 && c <= 0x8F && c != 0x8D) return static_cast<unsigned char>(c + 0x10);
    } else if (lead == 0xD2 && c == 0x90) {
        return 0x91;
    }
    return c;
}

// Every text byte that may lower to `lowered`, whatever stands beside it.
std::string findSourcesOf(unsigned char lowered) {
    std::string sources;
    for (int b = 0; b < 256; ++b) {
        const char self[1] = {static_cast<char>(b)};
        bool may = loweredAt(std::string_view(self, 1), 0) == lowered;
        for (const unsigned char lead : {0xD0, 0xD2})
            for (int next = 0x80; next <= 0xBF && !may; ++next) {
                const char asLead[2] = {static_cast<char>(b), static_cast<char>(next)};
                const char asSecond[2] = {static_cast<char>(lead), static_cast<char>(b)};
                may = loweredAt(std::string_view(asLead, 2), 0) == lowered ||
                      loweredAt(std::string_view(asSecond, 2), 1) == lowered;
            }
        if (may) sources.push_back(static_cast<char>(b));
    }
    return sources;
}

const std::string& sourcesOf(unsigned char lowered) {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> all;
        for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = findSourcesOf(static_cast<unsigned char>(b));
        return all;
    }();
    return table[lowered];
}

// How often a byte is expected in a Russian text, roughly: the Cyrillic lead
// bytes stand before every letter, blanks between words, second bytes of
// letters spread over 64 values; digits, punctuation and Latin letters are rare.
int expectedFrequency(unsigned char b) {
    if (b == 0xD0 || b == 0xD1) return 1000;
    if (b == ' ') return 150;
    if (b >= 0x80 && b <= 0xBF) return 20;
    if (b >= 'a' && b <= 'z') return 5;
    return 1;
}

}  // namespace

Cp1251Needle::Cp1251Needle(std::string_view needle) : lowered_(lowerCp1251(needle)) {
    int best = std::numeric_limits<int>::max();
    for (std::size_t j = 0; j < lowered_.size(); ++j) {
        const std::string& sources = sourcesOf(static_cast<unsigned char>(lowered_[j]));
        if (sources.size() > sources_.size()) continue;
        int cost = 0;
        for (const char s : sources) cost += expectedFrequency(static_cast<unsigned char>(s));
        if (cost >= best) continue;
        best = cost;
        anchor_ = j;
        sourceCount_ = sources.size();
        std::memcpy(sources_.data(), sources.data(), sources.size());
    }
}

bool Cp1251Needle::matchesAt(std::string_view text, std::size_t start) const {
    for (std::size_t j = 0; j < lowered_.size(); ++j)
        if (loweredAt(text, start + j) != static_cast<unsigned char>(lowered_[j])) return false;
    return true;
}

bool Cp1251Needle::foundIn(std::string_view text) const {
    const std::size_t n = lowered_.size();
    if (n == 0) return true;
    if (text.size() < n) return false;
    // The anchor may stand from anchor_ (needle at the text's start) to this place
    // (needle at its end).
    const std::size_t lastAnchor = text.size() - n + anchor_;
    const char* base = text.data();
    // The next place of each source byte at or after `from`, or npos.
    auto nextOf = [&](std::size_t source, std::size_t from) -> std::size_t {
        if (from > lastAnchor) return std::string_view::npos;
        const void* hit = std::memchr(base + from, sources_[source], lastAnchor + 1 - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : std::string_view::npos;
    };
    std::array<std::size_t, 4> next{};
    for (std::size_t s = 0; s < sourceCount_; ++s) next[s] = nextOf(s, anchor_);
    for (;;) {
        std::size_t s = 0;
        for (std::size_t t = 1; t < sourceCount_; ++t)
            if (next[t] < next[s]) s = t;
        const std::size_t at = next[s];
        if (at == std::string_view::npos) return false;
        if (matchesAt(text, at - anchor_)) return true;
        next[s] = nextOf(s, at + 1);
    }
}

}  // namespace runner
