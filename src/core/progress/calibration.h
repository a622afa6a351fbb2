#pragma once
#include <array>
#include <string>

namespace progress {

// How far the memory model can be trusted with this candidate: at every answer
// to a question seen before, the model's chance of a right answer against what
// the answer was, in five bands of the chance.
struct CalibrationBand {
    int fromPercent = 0, toPercent = 0;
    int answers = 0;
    int right = 0;
    // "прогноз 80–90 %: верно 84 % из 120 ответов".
    std::string text() const;
};

class Calibration {
public:
    // Answers recorded before the model is shown to be trusted or not.
    static constexpr int kAnswersNeeded = 100;

    void add(double predicted, bool right);
    // Adds the answers of another calibration (of another part of the answers).
    void add(const Calibration& other);
    // Counts of band b kept elsewhere (a checkpoint) added back.
    void addBand(std::size_t b, int answers, int right);
    const std::array<CalibrationBand, 5>& bands() const { return bands_; }

private:
    std::array<CalibrationBand, 5> bands_{
        {{0, 50, 0, 0}, {50, 70, 0, 0}, {70, 80, 0, 0}, {80, 90, 0, 0}, {90, 100, 0, 0}}};
};

// The Russian word for `n` things: "1 вопрос", "2 вопроса", "5 вопросов".
const char* pluralRu(long long n, const char* one, const char* few, const char* many);

}  // namespace progress
