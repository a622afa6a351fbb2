#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace bank {

// An immutable text that copies share. The runner keeps each long question and
// answer text in several tables at once (training, test source, search); with
// this type they hold one copy between them. Reads see a plain std::string.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string s) { assign(std::move(s)); }
    SharedText(const char* s) { assign(std::string(s)); }
    SharedText& operator=(std::string s) {
        assign(std::move(s));
        return *this;
    }
    SharedText& operator=(const char* s) {
        assign(std::string(s));
        return *this;
    }

    const std::string& str() const { return text_ ? *text_ : empty_(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.str(); }

private:
    void assign(std::string s) {
        if (s.empty()) text_.reset();
        else text_ = std::make_shared<const std::string>(std::move(s));
    }
    static const std::string& empty_() {
        static const std::string none;
        return none;
    }
    std::shared_ptr<const std::string> text_;
};

}  // namespace bank
