#include "progress/identity.h"

#include <cstdint>
#include <cstdio>

namespace progress {
namespace {

// Two 64-bit multiply-xorshift lanes over length-prefixed fields, eight bytes at
// a step: 128 bits of identity, so two different questions of one bank never share
// a history in practice, and a 14,000-question bank is hashed in a few
// milliseconds at start. The fields' lengths go in too, so ("ab","c") and ("a","bc")
// differ. Words are read little-endian whatever the machine, so a store moves
// between machines.
class ContentHash {
public:
    void add(const std::string& field) {
        mix(field.size());
        const auto* p = reinterpret_cast<const unsigned char*>(field.data());
        std::size_t left = field.size();
        for (; left >= 8; left -= 8, p += 8) mix(word(p, 8));
        mix(word(p, left));  // the last bytes, zero-padded (the length is known)
    }
    std::string hex() const {
        char out[33];
        std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a_),
                      static_cast<unsigned long long>(b_));
        return out;
    }

private:
    static std::uint64_t word(const unsigned char* p, std::size_t n) {
        std::uint64_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        return w;
    }
    void mix(std::uint64_t w) {
        a_ = (a_ ^ w) * kPrimeA;
        a_ ^= a_ >> 32;
        b_ = (b_ ^ (w + 0x9e3779b97f4a7c15ULL)) * kPrimeB;
        b_ ^= b_ >> 29;
    }
    static constexpr std::uint64_t kPrimeA = 0x100000001b3ULL;
    static constexpr std::uint64_t kPrimeB = 0xff51afd7ed558ccdULL;
    std::uint64_t a_ = 0xcbf29ce484222325ULL;
    std::uint64_t b_ = 0x84222325cbf29ce4ULL;
};

}  // namespace

std::string bankIdentity(const std::vector<std::string>& themeTitles) {
    ContentHash h;
    h.add("bank");
    for (const std::string& title : themeTitles) h.add(title);
    return h.hex();
}

std::string questionIdentity(const std::string& themeTitle, const std::string& text,
                             const std::vector<std::string>& answers) {
    ContentHash h;
    h.add("question");
    h.add(themeTitle);
    h.add(text);
    for (const std::string& answer : answers) h.add(answer);
    return h.hex();
}

}  // namespace progress
