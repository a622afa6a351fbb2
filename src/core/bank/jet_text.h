#pragma once
#include <cstddef>
#include <string>

namespace bank {

// Text of a Jet 4 text or memo field as UTF-8. Jet 4 stores UTF-16LE, or, when the
// value starts with the marker FF FE, "compressed" text: runs of one-byte characters
// (U+0001..U+00FF) and runs of two-byte characters, each 00 byte switching between
// the two. A lone surrogate becomes U+FFFD; a dangling odd byte is dropped.
std::string jetTextToUtf8(const unsigned char* data, std::size_t size);

}  // namespace bank
