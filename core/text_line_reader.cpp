/*
 * Serves lines out of a 64 KB buffer that fill renews once pos_ reaches end_. The position and the
 * CR flag carry over between calls, so the file must not be read or moved elsewhere meanwhile.
 */
#include "core/text_line_reader.h"

#include <cstdio>

TextLineReader::TextLineReader(File& file) : file_(file), buffer_(65536) {}

bool TextLineReader::fill()
{
    int64_t got = file_.read(buffer_.data(), buffer_.size());
    pos_ = 0;
    end_ = got > 0 ? static_cast<size_t>(got) : 0;
    return end_ > 0;
}

bool TextLineReader::next(std::string& line, size_t max_length)
{
    line.clear();
    bool any = false;
    for (;;) {
        // A last line without a line end is still delivered; false comes only when nothing was
        // read.
        if (pos_ == end_ && !fill())
            return any;
        // Checked after the refill, so a CR LF pair split between two buffers still counts as one
        // line end.
        if (after_cr_) {
            after_cr_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        while (pos_ < end_) {
            // Tested before a character is taken, so the rest stays buffered for the next call.
            if (line.size() >= max_length)
                return true;
            char c = buffer_[pos_++];
            if (c == '\n')
                return true;
            if (c == '\r') {
                after_cr_ = true;
                return true;
            }
            line += c;
        }
    }
}

bool TextLineReader::rewind()
{
    // Old buffer contents and the CR flag must go, or the next line would come from the former
    // position.
    pos_ = end_ = 0;
    after_cr_ = false;
    return file_.seek(0, SEEK_SET) == 0;
}
