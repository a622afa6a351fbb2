#include "progress/pass_chance.h"

#include <algorithm>
#include <numeric>

#include "runner/knowledge_percent.h"
#include "runner/test_draw.h"

namespace progress {

std::vector<ThemeDraw> examDraws(const BankShape& shape, const ExamShape& exam) {
    std::vector<ThemeDraw> draws;
    auto themeRange = [&shape](int k) {
        return ThemeDraw{shape.themeStart[static_cast<std::size_t>(k - 1)], shape.themeStart[static_cast<std::size_t>(k)], 0};
    };
    if (!exam.allThemes) {
        if (exam.theme < 1 || exam.theme > shape.themes() || shape.themeSize(exam.theme) == 0) return draws;
        ThemeDraw d = themeRange(exam.theme);
        d.drawn = runner::oneThemeTestSize(exam.count, static_cast<int>(d.last - d.first));
        draws.push_back(d);
        return draws;
    }
    int withQuestions = 0;
    for (int k = 1; k <= shape.themes(); ++k) withQuestions += shape.themeSize(k) > 0 ? 1 : 0;
    if (withQuestions == 0) return draws;
    const int passes = runner::allThemesTestSize(exam.count, withQuestions) / withQuestions;
    for (int k = 1; k <= shape.themes(); ++k) {
        ThemeDraw d = themeRange(k);
        d.drawn = std::min(passes, static_cast<int>(d.last - d.first));
        if (d.drawn > 0) draws.push_back(d);
    }
    return draws;
}

std::vector<double> rightChances(const MemoryRecord& record, const BankShape& shape, Day day) {
    std::vector<double> p(record.size());
    for (std::size_t n = 0; n < p.size(); ++n) {
        const int answers = n < shape.answerCounts.size() ? shape.answerCounts[n] : 0;
        // An answer of the same day says nothing of the exam: the model's curve is
        // at 1 right after any answer, even a wrong one, so six questions all
        // answered wrong a minute ago would make the chance today 100 %. The exam is
        // counted at least a day after the last answer.
        p[n] = record[n].seen() ? record[n].retrievabilityOn(std::max(day, record[n].lastDay + 1))
                                : answers > 0 ? 1.0 / answers : 0.0;
    }
    return p;
}

std::vector<double> rightCountExact(std::span<const double> p, int drawn) {
    const std::size_t pool = p.size();
    const std::size_t m = static_cast<std::size_t>(std::clamp(drawn, 0, static_cast<int>(pool)));
    // g[j][r]: the chance of r right among j questions drawn uniformly from the
    // questions seen so far. Kept as a probability, not a count of subsets, so it
    // neither overflows nor loses digits on big pools: adding question i+1, a
    // j-subset leaves it out with chance (i+1-j)/(i+1) and takes it with j/(i+1).
    // Only j that can still grow to m by the end are kept: j >= i+1 - (pool - m),
    // so drawing nearly the whole pool costs no more than drawing a few.
    // At any step at most `live` neighbouring j are in use, so the rows live in a
    // ring of live + 1: a whole theme of 10,000 drawn needs two rows, not 10,001.
    const std::size_t row = m + 1;
    const std::size_t live = std::min(m, pool - m) + 1, ring = live + 1;
    std::vector<double> g(ring * row, 0.0);
    auto rowOf = [&](std::size_t j) { return &g[(j % ring) * row]; };
    rowOf(0)[0] = 1;
    for (std::size_t i = 0; i < pool; ++i) {
        const double n = static_cast<double>(i + 1), pr = p[i], q = 1 - p[i];
        const std::size_t lowest = i + 1 > pool - m ? i + 1 - (pool - m) : 0;
        // j = i + 1 is new this step; its slot held a row long dropped.
        if (i + 1 <= m) std::fill_n(rowOf(i + 1), row, 0.0);
        for (std::size_t j = std::min(i + 1, m); j >= std::max<std::size_t>(lowest, 1); --j) {
            const double leave = (n - static_cast<double>(j)) / n, take = static_cast<double>(j) / n;
            double* now = rowOf(j);
            const double* before = rowOf(j - 1);
            now[j] = leave * now[j] + take * before[j - 1] * pr;
            for (std::size_t r = j - 1; r >= 1; --r) now[r] = leave * now[r] + take * (before[r] * q + before[r - 1] * pr);
            now[0] = leave * now[0] + take * before[0] * q;
        }
    }
    const double* last = rowOf(m);
    return {last, last + row};
}

double exactSteps(std::size_t pool, int drawn) {
    const double m = drawn, band = std::min<double>(m, static_cast<double>(pool) - m) + 1;
    return static_cast<double>(pool) * band * (m + 1) / 2;
}

namespace {

// xoshiro256**: quick and good enough for drawing tests; seeded by splitmix64.
class FastRandom {
public:
    explicit FastRandom(std::uint64_t seed) {
        for (auto& word : s_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9, t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, bound) (Lemire's multiply; the bias is below 2^-32 for any pool here).
    std::size_t below(std::size_t bound) {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(next()) * bound) >> 64);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

std::vector<double> convolved(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != 0)
            for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

}  // namespace

std::vector<double> rightCountSimulated(std::span<const double> p, int drawn, int draws, std::uint64_t seed) {
    const std::size_t pool = p.size();
    const std::size_t m = static_cast<std::size_t>(std::clamp(drawn, 0, static_cast<int>(pool)));
    std::vector<double> counts(m + 1, 0.0);
    if (draws <= 0) return counts;
    std::vector<std::size_t> order(pool);
    std::iota(order.begin(), order.end(), 0);
    FastRandom random(seed);
    for (int d = 0; d < draws; ++d) {
        // The first m places of a partial shuffle are a uniform m-subset, whatever
        // order the earlier draws left.
        std::size_t right = 0;
        for (std::size_t t = 0; t < m; ++t) {
            std::swap(order[t], order[t + random.below(pool - t)]);
            right += random.unit() < p[order[t]] ? 1 : 0;
        }
        counts[right] += 1;
    }
    for (double& c : counts) c /= draws;
    return counts;
}

int rightNeeded(int entries, int passMark) {
    for (int r = 0; r <= entries; ++r)
        if (runner::knowledgePercent(r, entries) >= passMark) return r;
    return entries + 1;
}

PassChance passChance(std::span<const double> p, const std::vector<ThemeDraw>& draws, int passMark) {
    PassChance chance;
    chance.distribution = {1.0};
    for (const ThemeDraw& d : draws) {
        const std::span<const double> pool = p.subspan(d.first, d.last - d.first);
        const double m = d.drawn;
        // Exact where cheap, or where it is still cheaper than the simulation
        // (a whole big theme drawn).
        const double steps = exactSteps(pool.size(), d.drawn);
        const bool exact = steps <= kMostExactSteps || steps <= static_cast<double>(kSimulatedDraws) * m;
        chance.distribution = convolved(chance.distribution, exact ? rightCountExact(pool, d.drawn)
                                                                   : rightCountSimulated(pool, d.drawn, kSimulatedDraws,
                                                                                         0x5eed0000u + d.first));
        chance.simulated = chance.simulated || !exact;
        chance.entries += d.drawn;
        if (!pool.empty()) chance.expectedRight += m * std::accumulate(pool.begin(), pool.end(), 0.0) / static_cast<double>(pool.size());
    }
    chance.needed = rightNeeded(chance.entries, passMark);
    for (std::size_t r = static_cast<std::size_t>(chance.needed); r < chance.distribution.size(); ++r)
        chance.pass += chance.distribution[r];
    chance.pass = std::min(chance.pass, 1.0);
    return chance;
}

}  // namespace progress
