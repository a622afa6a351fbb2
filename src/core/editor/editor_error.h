#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace editor {

// The editor refuses a command because of what the author asked for (a 15th
// theme, a picture name the bank cannot hold, a question that is gone). Nothing
// has been written. Windows show it with the caption "Ошибка" and a warning icon.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lets a long command report its steps without knowing about windows.
struct Progress {
    std::function<void(const std::string&)> status;  // a status line for the author
    std::function<void(int)> start;                  // the number of steps to come
    std::function<void()> step;                      // one step done
    std::function<void()> done;                      // back to rest

    void setStatus(const std::string& text) const { if (status) status(text); }
    void begin(int steps) const { if (start) start(steps); }
    void advance() const { if (step) step(); }
    void finish() const { if (done) done(); }
};

}  // namespace editor
