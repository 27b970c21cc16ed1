#include "nntp/client_input.h"

#include "platform/clock.h"

namespace {

// How long one wait for data lasts before the stop flag is looked at again.
constexpr int wait_slice_ms = 200;

}  // namespace

ClientInput::Got ClientInput::fill()
{
    const uint64_t since = clock_now_ms();
    char chunk[4096];
    for (;;) {
        if (stop_)
            return Got::stopped;
        const int64_t n = socket_.read_some(chunk, sizeof chunk, wait_slice_ms);
        if (n > 0) {
            if (start_ > 0 && start_ == buffer_.size()) {
                buffer_.clear();
                start_ = 0;
            }
            buffer_.append(chunk, static_cast<size_t>(n));
            return Got::line;
        }
        if (n != Socket::timed_out)
            return Got::closed;
        if (clock_now_ms() - since >= idle_ms_)
            return Got::idle;
    }
}

ClientInput::Got ClientInput::next_line(std::string& line, size_t max, size_t drop_limit)
{
    line.clear();
    size_t scanned = start_;
    size_t dropped = 0;
    bool too_long = false;
    for (;;) {
        const size_t lf = buffer_.find('\n', scanned);
        if (lf != std::string::npos) {
            size_t end = lf;
            if (end > start_ && buffer_[end - 1] == '\r')
                --end;
            if (!too_long && end - start_ <= max)
                line.assign(buffer_, start_, end - start_);
            else
                too_long = true;
            start_ = lf + 1;
            // The buffer is compacted once most of it has been read.
            if (start_ > 64 * 1024) {
                buffer_.erase(0, start_);
                start_ = 0;
            }
            return too_long ? Got::too_long : Got::line;
        }
        if (buffer_.size() - start_ > max + 1) {
            // Too long: what came so far is dropped and the rest of the line is read on.
            too_long = true;
            dropped += buffer_.size() - start_;
            if (dropped > drop_limit)
                return Got::closed;
            buffer_.clear();
            start_ = 0;
        }
        // Only what fill adds is searched next; it may move the unread part to the front.
        const size_t searched = buffer_.size() - start_;
        const Got got = fill();
        if (got != Got::line)
            return got;
        scanned = start_ + searched;
    }
}
