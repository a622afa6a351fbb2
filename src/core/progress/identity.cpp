#include "progress/identity.h"

#include <cstdint>
#include <cstdio>

namespace progress {
namespace {

// 64-bit FNV-1a over length-prefixed fields, twice with different offsets: 128
// bits of identity, so two different questions of one bank never share a history
// in practice. The fields' lengths go in too, so ("ab","c") and ("a","bc") differ.
class ContentHash {
public:
    void add(const std::string& field) {
        const std::uint64_t length = field.size();
        for (int i = 0; i < 8; ++i) addByte(static_cast<unsigned char>(length >> (8 * i)));
        for (unsigned char c : field) addByte(c);
    }
    std::string hex() const {
        char out[33];
        std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a_),
                      static_cast<unsigned long long>(b_));
        return out;
    }

private:
    void addByte(unsigned char c) {
        a_ = (a_ ^ c) * kPrime;
        b_ = (b_ ^ static_cast<unsigned char>(c + 0x5b)) * kPrime;
    }
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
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
