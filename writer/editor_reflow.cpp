#include "writer/editor_state.h"

#include "ui/key_get.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool sentence_end(char c)
{
    return c == '?' || c == '.' || c == '!' || c == ':';
}

// The filled lines of a range. The source is read as one stream of cells, so that a word
// split at a line's last cell joins again; quoted lines pass through unchanged.
class Filler {
public:
    explicit Filler(int width) : w_(width) {}

    // The cells in front of the start column of the first line stay as they are.
    void start(const std::string& kept)
    {
        cur_ = kept;
        fixed_ = cur_.size();
        leading_ = true;
    }

    // A run of unquoted source cells; eol marks the cells that were a line's last.
    void fill(const std::string& run, const std::vector<bool>& eol)
    {
        size_t i = 0;
        const size_t n = run.size();
        if (leading_)
            while (i < n && run[i] == ' ' && eol.size() > i && !eol[i])
                cur_.push_back(run[i++]), ++fixed_;
        leading_ = false;
        while (i < n) {
            while (i < n && run[i] == ' ')
                ++i;
            if (i >= n)
                break;
            size_t j = i;
            while (j < n && run[j] != ' ')
                ++j;
            bool wide = eol[j - 1];
            size_t k = j;
            while (k < n && run[k] == ' ')
                wide = wide || eol[k], ++k;
            wide = wide || k - j >= 2;
            put_word(run.substr(i, j - i));
            if (j < n && run[j - 1] != '-') {
                blank();
                if (sentence_end(run[j - 1]) && wide && k < n)
                    blank();
            }
            i = k;
        }
    }

    void quoted(const char* line)
    {
        if (!out_.empty() || cur_.size() > fixed_ || !leading_)
            flush();
        else
            cur_.clear(), fixed_ = 0;
        out_.emplace_back(line, w_);
        leading_ = false;
    }

    std::vector<std::string> finish()
    {
        if (has_text() || out_.empty())
            out_.push_back(cur_);
        return std::move(out_);
    }

private:
    // A line holds at most W - 2 characters: a word never reaches the window's last two cells.
    void put_word(std::string word)
    {
        const size_t cap = static_cast<size_t>(w_ - 2);
        if (cur_.size() + word.size() > cap && has_text())
            new_line();
        while (cur_.size() + word.size() > cap) {
            // A word longer than a whole line is cut where the line ends.
            const size_t part = cap > cur_.size() ? cap - cur_.size() : 0;
            cur_ += word.substr(0, part);
            word.erase(0, part);
            new_line();
        }
        cur_ += word;
    }
    void blank()
    {
        if (cur_.size() < static_cast<size_t>(w_ - 1))
            cur_.push_back(' ');
    }
    void new_line()
    {
        out_.push_back(cur_);
        cur_.clear();
        fixed_ = 0;
    }
    bool has_text() const { return cur_.find_first_not_of(' ') != std::string::npos; }
    void flush()
    {
        if (has_text())
            new_line();
        cur_.clear();
        fixed_ = 0;
    }

    int w_;
    std::string cur_;
    size_t fixed_ = 0;
    bool leading_ = false;
    std::vector<std::string> out_;
};

} // namespace

void try_reflow()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    if (!key_scroll_lock() && !e.auto_quote)
        return;
    if (ln + 1 >= e.n || has_quote_mark(ln + 1, 0) || line_blank(ln))
        return;
    const int word = first_word_length(ln + 1);
    if (word == 0 || word >= trailing_blanks(ln))
        return;
    reflow_paragraph(e.col, ln);
}

void reflow_paragraph(int column, int line)
{
    Editor& e = editor();
    if (line_blank(line))
        return;
    int first = line, last = line;
    if (e.block_first) {
        first = std::clamp(e.block_first - 1, 0, e.n - 1);
        last = std::clamp(e.block_last - 1, first, e.n - 1);
    } else {
        while (last + 1 < e.n && !line_blank(last + 1))
            ++last;
    }
    const int start_col = first == line ? std::clamp(column, 0, e.w - 1) : 0;

    Filler filler(e.w);
    filler.start(std::string(e.line(first), start_col));
    std::string run;
    std::vector<bool> eol;
    auto flush_run = [&] {
        if (!run.empty())
            filler.fill(run, eol);
        run.clear();
        eol.clear();
    };
    for (int l = first; l <= last; ++l) {
        const int from = l == first ? start_col : 0;
        if (has_quote_mark(l, from)) {
            flush_run();
            filler.quoted(e.line(l));
            continue;
        }
        run.append(e.line(l) + from, e.w - from);
        eol.resize(run.size(), false);
        eol.back() = true;
    }
    flush_run();
    const std::vector<std::string> out = filler.finish();

    const int have = last - first + 1;
    const int need = static_cast<int>(out.size());
    const int delta = need - have;
    // The lines after the range that may hold text move by delta.
    int text_last = std::max(last, std::min(hwm_line(), e.n - 1));
    if (delta > 0 && text_last + delta > e.n - 1) {
        for (int l = e.n - delta; l <= text_last; ++l)
            if (!line_blank(l)) {
                // The filled text would push lines off the buffer's end: nothing changes.
                error_box(" End of Buffer ");
                return;
            }
        text_last = e.n - 1 - delta;
    }
    if (text_last > last && delta != 0)
        std::memmove(e.line(first + need), e.line(last + 1), static_cast<size_t>(text_last - last) * e.w);
    if (delta < 0)
        std::memset(e.line(text_last + delta + 1), ' ', static_cast<size_t>(-delta) * e.w);
    for (int i = 0; i < need; ++i) {
        char* l = e.line(first + i);
        std::memset(l, ' ', e.w);
        std::memcpy(l, out[i].data(), std::min<size_t>(out[i].size(), e.w));
    }
    if (e.hwm > static_cast<size_t>(last + 1) * e.w)
        e.hwm = std::min(e.total(), static_cast<size_t>(static_cast<int64_t>(e.hwm) + static_cast<int64_t>(need - have) * e.w));
    else
        e.hwm = static_cast<size_t>(first + need) * e.w;
    settle_hwm();
    e.block_first = e.block_last = 0;
    draw_window();
}
