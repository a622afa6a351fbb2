#pragma once
#include <QtGlobal>
#include <climits>
#include <cstdint>
#include <cstdlib>

// A length in 1/64 pixel, with the rounding of Qt's own text layout. The theme
// page's layout repeats Qt's arithmetic step by step so that every table and
// line lands on the very pixel the standard layout puts it on; doing the same
// sums in floating point would drift by a pixel here and there.
class Fixed26_6 {
public:
    constexpr Fixed26_6() = default;
    constexpr Fixed26_6(int pixels) : v_(pixels * 64) {}  // NOLINT: whole pixels convert freely

    // Qt truncates towards zero when it takes a real number.
    static constexpr Fixed26_6 fromReal(qreal r) { return raw(static_cast<int>(r * 64.0)); }
    static constexpr Fixed26_6 raw(int v) {
        Fixed26_6 f;
        f.v_ = v;
        return f;
    }
    // Large enough for "no limit", small enough that sums of a few stay in range.
    static constexpr Fixed26_6 max() { return raw(INT_MAX / 256); }

    constexpr qreal toReal() const { return v_ / 64.0; }
    constexpr int value() const { return v_; }

    constexpr Fixed26_6 round() const { return raw((v_ + 32) & -64); }
    constexpr Fixed26_6 ceil() const { return raw((v_ + 63) & -64); }
    constexpr Fixed26_6 floor() const { return raw(v_ & -64); }

    constexpr Fixed26_6 operator+(Fixed26_6 o) const { return raw(v_ + o.v_); }
    constexpr Fixed26_6 operator-(Fixed26_6 o) const { return raw(v_ - o.v_); }
    constexpr Fixed26_6 operator-() const { return raw(-v_); }
    Fixed26_6& operator+=(Fixed26_6 o) {
        v_ += o.v_;
        return *this;
    }
    Fixed26_6& operator-=(Fixed26_6 o) {
        v_ -= o.v_;
        return *this;
    }
    constexpr Fixed26_6 operator*(int i) const { return raw(v_ * i); }
    constexpr Fixed26_6 operator/(int d) const { return raw(v_ / d); }
    Fixed26_6 operator*(Fixed26_6 o) const {
        const bool negative = (v_ < 0) != (o.v_ < 0);
        const int64_t product = (int64_t{std::abs(v_)} * std::abs(o.v_) + 0x20) >> 6;
        return raw(negative ? -static_cast<int>(product) : static_cast<int>(product));
    }
    Fixed26_6 operator/(Fixed26_6 o) const {
        if (o.v_ == 0) return raw(0x7FFFFFFF);
        const bool negative = (v_ < 0) != (o.v_ < 0);
        const int64_t a = std::abs(v_), b = std::abs(o.v_);
        const int quotient = static_cast<int>(((a << 6) + (b >> 1)) / b);
        return raw(negative ? -quotient : quotient);
    }

    friend constexpr bool operator==(Fixed26_6 a, Fixed26_6 b) { return a.v_ == b.v_; }
    friend constexpr bool operator!=(Fixed26_6 a, Fixed26_6 b) { return a.v_ != b.v_; }
    friend constexpr bool operator<(Fixed26_6 a, Fixed26_6 b) { return a.v_ < b.v_; }
    friend constexpr bool operator>(Fixed26_6 a, Fixed26_6 b) { return a.v_ > b.v_; }
    friend constexpr bool operator<=(Fixed26_6 a, Fixed26_6 b) { return a.v_ <= b.v_; }
    friend constexpr bool operator>=(Fixed26_6 a, Fixed26_6 b) { return a.v_ >= b.v_; }

private:
    int v_ = 0;
};

inline Fixed26_6 operator*(int i, Fixed26_6 f) { return f * i; }
