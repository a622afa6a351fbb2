/*
 * Reads a Value as one of its three kinds: the kind it holds comes back unchanged, and any other
 * kind is converted; null gives 0, 0.0 or empty text.
 */
#include "bank/value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bank {

std::int64_t Value::toInt() const {
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    // llround rounds halves away from zero: 2.5 gives 3, and -2.5 gives -3.
    if (auto p = std::get_if<double>(&v_)) return static_cast<std::int64_t>(std::llround(*p));
    // strtoll reads leading digits only: "12abc" gives 12, and "abc" gives 0.
    if (auto p = std::get_if<std::string>(&v_)) return std::strtoll(p->c_str(), nullptr, 10);
    return 0;
}

double Value::toReal() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v_)) return std::strtod(p->c_str(), nullptr);
    return 0.0;
}

std::string Value::toText() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) {
        std::ostringstream out;
        // The stream keeps six significant digits by default: 3.14159265 becomes "3.14159".
        out << *p;
        return out.str();
    }
    return {};
}

}  // namespace bank
