/*
 * Sorts each predicted chance into one of five bands and tallies the answers and the right ones
 * per band; text() phrases a band in Russian.
 */
#include "progress/calibration.h"

namespace progress {

void Calibration::add(double predicted, bool right) {
    const double percent = predicted * 100;
    std::size_t band = 0;
    while (band + 1 < bands_.size() && percent >= bands_[band + 1].fromPercent) ++band;
    ++bands_[band].answers;
    if (right) ++bands_[band].right;
}

void Calibration::add(const Calibration& other) {
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        bands_[b].answers += other.bands_[b].answers;
        bands_[b].right += other.bands_[b].right;
    }
}

void Calibration::addBand(std::size_t b, int answers, int right) {
    if (b >= bands_.size()) return;
    bands_[b].answers += answers;
    bands_[b].right += right;
}

std::string CalibrationBand::text() const {
    std::string t = "прогноз " + std::to_string(fromPercent) + "–" + std::to_string(toPercent) + " %: ";
    if (answers == 0) return t + "ответов нет";
    // Adding answers before dividing rounds half up: 2 right of 3 gives (400 + 3) / 6 = 67.
    const long long share = (static_cast<long long>(right) * 200 + answers) / (2LL * answers);  // rounded
    // After "из" the count takes the genitive: "из 1 ответа", "из 5 ответов".
    const bool singular = answers % 10 == 1 && answers % 100 != 11;
    return t + "верно " + std::to_string(share) + " % из " + std::to_string(answers) +
           (singular ? " ответа" : " ответов");
}

const char* pluralRu(long long n, const char* one, const char* few, const char* many) {
    const long long tens = n % 100, units = n % 10;
    // 11 to 14 are checked before the last digit, so 11 gives many while 21 gives one.
    if (tens >= 11 && tens <= 14) return many;
    if (units == 1) return one;
    if (units >= 2 && units <= 4) return few;
    return many;
}

}  // namespace progress
