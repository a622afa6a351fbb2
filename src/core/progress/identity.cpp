#include "progress/identity.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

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
    void add(std::string_view field) {
        mix(field.size());
        const auto* p = reinterpret_cast<const unsigned char*>(field.data());
        std::size_t left = field.size();
        for (; left >= 8; left -= 8, p += 8) mix(fullWord(p));
        mix(word(p, left));  // the last bytes, zero-padded (the length is known)
    }
    QuestionId id() const { return {a_, b_}; }

private:
    static std::uint64_t fullWord(const unsigned char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::big) w = byteSwapped(w);
        return w;
    }
    static std::uint64_t byteSwapped(std::uint64_t w) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i, w >>= 8) r = (r << 8) | (w & 0xff);
        return r;
    }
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

// Value of each lowercase hex digit, -1 for any other byte.
constexpr std::array<signed char, 256> kHexDigit = [] {
    std::array<signed char, 256> digit{};
    digit.fill(-1);
    for (int c = '0'; c <= '9'; ++c) digit[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) digit[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    return digit;
}();

}  // namespace

std::string QuestionId::hex() const {
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return out;
}

std::optional<QuestionId> QuestionId::fromHex(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    QuestionId id;
    for (std::size_t i = 0; i < 32; ++i) {
        const int d = kHexDigit[static_cast<unsigned char>(hex[i])];
        if (d < 0) return std::nullopt;
        std::uint64_t& word = i < 16 ? id.high : id.low;
        word = (word << 4) | static_cast<std::uint64_t>(d);
    }
    return id;
}

std::string bankIdentity(const std::vector<std::string>& themeTitles) {
    ContentHash h;
    h.add("bank");
    for (const std::string& title : themeTitles) h.add(title);
    return h.id().hex();
}

QuestionId questionId(std::string_view themeTitle, std::string_view text, std::span<const std::string_view> answers,
                      std::string_view picture) {
    ContentHash h;
    // A picture question starts from another first field, so no picture name can
    // make it hash like a question without one that has one more answer.
    h.add(picture.empty() ? "question" : "question with picture");
    h.add(themeTitle);
    h.add(text);
    for (std::string_view answer : answers) h.add(answer);
    if (!picture.empty()) h.add(picture);
    return h.id();
}

std::string questionIdentity(const std::string& themeTitle, const std::string& text,
                             const std::vector<std::string>& answers, const std::string& picture) {
    const std::vector<std::string_view> views(answers.begin(), answers.end());
    return questionId(themeTitle, text, views, picture).hex();
}

}  // namespace progress
