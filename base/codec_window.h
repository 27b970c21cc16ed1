#pragma once
// The progress window of the foreground codec (" Compression ", " Decompression "): three
// rows by 35 columns near the bottom right, frame 5. It opens with the first report, so
// that an error box before the run does not sit on top of an empty window, and it closes
// when the object goes.
struct Window;

class CodecWindow {
public:
    explicit CodecWindow(const char* title);
    ~CodecWindow();
    CodecWindow(const CodecWindow&) = delete;
    CodecWindow& operator=(const CodecWindow&) = delete;

    // " %u": bytes read or produced so far.
    void show_count(unsigned count);
    // " %u bytes -> %u bytes": the sizes before and after.
    void show_sizes(unsigned before, unsigned after);

private:
    bool open();

    const char* title_;
    Window* window_ = nullptr;
};
