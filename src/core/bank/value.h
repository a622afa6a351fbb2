#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace bank {

// A field value as the bank delivers it: null, integer, real or text (UTF-8).
class Value {
public:
    Value() = default;
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Null reads as 0 / empty text, as the original data access did.
    std::int64_t toInt() const;
    double toReal() const;
    std::string toText() const;

    bool operator==(const Value& other) const { return v_ == other.v_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

}  // namespace bank
