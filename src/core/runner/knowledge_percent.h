#pragma once

namespace runner {

// The share of right answers in whole percent: trunc((right ÷ answered) × 100),
// computed in the 80-bit extended format (2 of 3 → 66, 53 of 100 → 52,
// 59 of 100 → 58). 0 when nothing is answered.
int knowledgePercent(int right, int answered);

}  // namespace runner
