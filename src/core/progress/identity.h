#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

// A question's identity: 128 bits of its content hash. The store keeps it as 32
// hex digits; in memory it is two words, so the 14,000 identities of a big bank
// are hashed, sorted and looked up without a string each.
struct QuestionId {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const QuestionId&) const = default;

    std::string hex() const;
    // The identity written as hex(); nothing for any other text.
    static std::optional<QuestionId> fromHex(std::string_view hex);
};

// A bank is known by the titles of its themes, in order: the same exam copied to
// another folder, renamed, or opened from a share keeps the candidate's history,
// and editing questions does not lose it (each question has its own identity). A
// bank whose themes are retitled is another exam, and starts afresh.
std::string bankIdentity(const std::vector<std::string>& themeTitles);

// A question is known by its theme's title, its text, its answers and the name of
// its picture: an edited question is another question and starts afresh; a
// renumbered or moved-up one keeps its history; two picture questions with the
// same words are two questions. A question without a picture keeps the identity
// it had before pictures were part of it, so stored progress stays readable.
QuestionId questionId(std::string_view themeTitle, std::string_view text, std::span<const std::string_view> answers,
                      std::string_view picture = {});
std::string questionIdentity(const std::string& themeTitle, const std::string& text,
                             const std::vector<std::string>& answers, const std::string& picture = {});

}  // namespace progress
