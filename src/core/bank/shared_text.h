#pragma once
#include <atomic>
#include <cstddef>
#include <utility>
#include <ostream>
#include <string>
#include <string_view>

namespace bank {

// An immutable text that copies share. The runner keeps each long question and
// answer text in several tables at once (training, test source, search); with
// this type they hold one copy between them. Reads see a plain std::string.
//
// One pointer wide, with the count beside the text in one allocation: a bank of
// 140,000 questions holds millions of these, in its rows and its tables' records.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string s) { assign(std::move(s)); }
    SharedText(const char* s) { assign(std::string(s)); }
    SharedText(const SharedText& other) noexcept : block_(other.block_) {
        if (block_) block_->users.fetch_add(1, std::memory_order_relaxed);
    }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    ~SharedText() { release(); }

    SharedText& operator=(const SharedText& other) noexcept {
        SharedText copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText moved(std::move(other));
        std::swap(block_, moved.block_);
        return *this;
    }
    SharedText& operator=(std::string s) {
        assign(std::move(s));
        return *this;
    }
    SharedText& operator=(const char* s) {
        assign(std::string(s));
        return *this;
    }

    const std::string& str() const { return block_ ? block_->text : empty_(); }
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
    struct Block {
        std::atomic<std::size_t> users{1};
        std::string text;
    };
    void assign(std::string s) {
        release();
        if (!s.empty()) block_ = new Block{{1}, std::move(s)};
    }
    void release() noexcept {
        if (block_ && block_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
        block_ = nullptr;
    }
    static const std::string& empty_() {
        static const std::string none;
        return none;
    }
    Block* block_ = nullptr;
};

}  // namespace bank
