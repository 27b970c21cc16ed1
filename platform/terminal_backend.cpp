/*
 * Draws the cell screen through curses, queues keys and mouse clicks for the program, and routes
 * the program's own output back into the cells. start opens private copies of the descriptors and
 * fills the restore record before signals, capture and the presenter thread begin; the destructor
 * stops the presenter first and then undoes the rest. changed wakes the presenter, which calls
 * present under the screen lock. pump_input presents too, then polls the input and a wake pipe
 * that the SIGWINCH handler writes to. suspend and resume bracket the time a child program has the
 * terminal.
 */
#include "platform/terminal_backend.h"

#include "platform/console_transcript.h"

#include "platform/clock.h"
#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/line_ends.h"
#include "platform/screen.h"
#include "platform/screen_state.h"
#include "platform/teletype.h"
#include "platform/terminal_restore.h"

// Has to precede curses.h, which otherwise may not declare the cchar_t functions that draw_cell
// uses.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// PC colour numbers (1 blue, 4 red) to curses ones (1 red, 4 blue).
constexpr short pc_to_curses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Signals after which the terminal is restored before the signal goes on.
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int fatal_count = sizeof fatal_signals / sizeof fatal_signals[0];
// Filled in the order of fatal_signals; on_fatal and remove_signals rely on the matching index.
struct sigaction previous_fatal[fatal_count];
struct sigaction previous_winch;
std::atomic<int> winch_fd{-1};

// Runs in signal context, so it only leaves a byte in the wake pipe; pump_input does the resizing
// later.
void on_winch(int)
{
    int saved = errno;
    int fd = winch_fd.load();
    if (fd >= 0) {
        // The pipe does not block. When it is full the byte is lost, but those already waiting
        // report the change as well.
        ssize_t ignored = write(fd, "w", 1);
        (void)ignored;
    }
    errno = saved;
}

void on_fatal(int sig)
{
    terminal_restore_now();
    for (int i = 0; i < fatal_count; ++i)
        if (fatal_signals[i] == sig) {
            sigaction(sig, &previous_fatal[i], nullptr);
            break;
        }
    // The signal is blocked while its handler runs, so this one is delivered on return, to the
    // disposition just put back.
    raise(sig);
}

// At exit the console lines still on the screen are written to the terminal given back,
// so that the message of a program that ends during start-up stays readable. Under the
// screen lock: a present of the presenter thread under way ends first, and none comes
// after the restore (present draws only while it is armed) to overwrite the lines. The lines end
// with a line end, so that what the shell writes next starts a line of its own.
void restore_at_exit()
{
    ScreenLock lock;
    // Read before the restore clears it: after a stopped backend or an earlier restore there is
    // nothing to write.
    const bool was_armed = terminal_restore_state().armed;
    terminal_restore_now();
    if (!was_armed)
        return;
    std::string lines = console_transcript_take();
    if (!lines.empty()) {
        if (lines.back() != '\n')
            lines += "\r\n";
        // Descriptor 1 is the original output by now, as the restore has undone the redirection.
        ssize_t ignored = write(1, lines.data(), lines.size());
        (void)ignored;
    }
}

void close_fd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

std::string capability(const char* name)
{
    char* s = tigetstr(const_cast<char*>(name));
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
    // both become empty.
    if (!s || s == reinterpret_cast<char*>(-1))
        return {};
    return s;
}

} // namespace

TerminalBackend::TerminalBackend(const TerminalOptions& options) : options_(options)
{
    if (const char* d = std::getenv("ESCDELAY")) {
        long v = std::strtol(d, nullptr, 10);
        // Values out of range, and text that strtol reads as 0, keep the default of 200.
        if (v >= 10 && v <= 2000)
            esc_delay_ = static_cast<uint32_t>(v);
    }
}

bool TerminalBackend::start()
{
    // nl_langinfo and curses both go by LC_CTYPE, so it is taken from the environment before
    // either is used.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder_ = KeyDecoder(utf8_);
    is_tty_ = isatty(options_.out_fd);

    // Copies numbered 3 or higher survive the later redirection of 1 and 2, and close-on-exec
    // keeps them from child programs.
    tty_fd_ = fcntl(options_.out_fd, F_DUPFD_CLOEXEC, 3);
    int in_copy = fcntl(options_.in_fd, F_DUPFD_CLOEXEC, 3);
    if (tty_fd_ < 0 || in_copy < 0) {
        close_fd(tty_fd_);
        close_fd(in_copy);
        return false;
    }
    out_ = fdopen(tty_fd_, "w");
    in_ = fdopen(in_copy, "r");
    if (!out_ || !in_) {
        // After a successful fdopen the stream owns the descriptor and fclose closes both;
        // otherwise the bare descriptor is closed.
        if (out_)
            fclose(out_);
        else
            close_fd(tty_fd_);
        if (in_)
            fclose(in_);
        else
            close(in_copy);
        out_ = in_ = nullptr;
        tty_fd_ = -1;
        return false;
    }

    TerminalRestore& r = terminal_restore_state();
    r.in_fd = options_.in_fd;
    // Saved before newterm changes the modes. When the input is not a terminal this is false and
    // the restore leaves the modes alone.
    r.have_modes = tcgetattr(options_.in_fd, &r.modes) == 0;

    // newterm returns null for a terminal it cannot use, where initscr would end the program.
    screen_ = newterm(options_.term, out_, in_);
    if (!screen_) {
        fclose(out_);
        fclose(in_);
        out_ = in_ = nullptr;
        tty_fd_ = -1;
        return false;
    }
    set_term(screen_);
    // raw delivers Ctrl-C and the like as bytes instead of signals. keypad stays off because
    // pump_input reads the descriptor itself and KeyDecoder takes the sequences apart.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);

    if (has_colors() && start_color() == OK) {
        // The highest pair with 16 colours is 7 * 16 + 15 + 1 = 128, so more than 128 must exist;
        // with 8 colours pairs 0 to 63 do.
        if (COLORS >= 16 && COLOR_PAIRS > 128)
            colour_mode_ = 16;
        else if (COLOR_PAIRS >= 64)
            colour_mode_ = 8;
    }
    pair_ready_.assign(129, false);

    const char* term_name = termname();
    linux_console_ = term_name && std::strncmp(term_name, "linux", 5) == 0;
    have_mouse_ = !capability("kmous").empty() && !linux_console_;
    // Empty shape strings mean that the cursor shape cannot be set, and present then leaves it
    // alone. The terminal's own Ss capability goes before the guess from its name.
    if (linux_console_) {
        shape_underline_ = "\033[?2c";
        shape_block_ = "\033[?6c";
        shape_reset_ = "\033[?0c";
    } else if (std::string ss = capability("Ss"); !ss.empty()) {
        shape_underline_ = tparm(const_cast<char*>(ss.c_str()), 3L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
        shape_block_ = tparm(const_cast<char*>(ss.c_str()), 1L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
        shape_reset_ = capability("Se");
        if (shape_reset_.empty())
            shape_reset_ = "\033[0 q";
    } else if (term_name && (std::strstr(term_name, "xterm") || std::strstr(term_name, "tmux") ||
                             std::strstr(term_name, "screen") || std::strstr(term_name, "rxvt"))) {
        shape_underline_ = "\033[3 q";
        shape_block_ = "\033[1 q";
        shape_reset_ = "\033[0 q";
    }

    read_size();
    apply_size();

    // A missing pipe does not stop the start: the handler then has nowhere to write and pump_input
    // polls the input alone.
    if (pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        wake_pipe_[0] = wake_pipe_[1] = -1;
    // Comes before the handlers, so that they find a complete record, and before capture_start,
    // because it resets the saved descriptors that capture_start enters.
    arm_restore();
    if (options_.handle_signals)
        install_signals();
    if (options_.capture_stdio)
        capture_start();
    if (options_.presenter)
        presenter_ = std::thread([this] { presenter_loop(); });
    return true;
}

TerminalBackend::~TerminalBackend()
{
    if (presenter_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(presenter_mutex_);
            stopping_ = true;
        }
        // presenter_mutex_ is released before the join, and this thread must not hold the screen
        // lock either, since the loop may need both to finish.
        presenter_wake_.notify_all();
        presenter_.join();
    }
    // A failed start has closed its streams already and left screen_ null.
    if (!screen_)
        return;
    // suspend has already done these three steps.
    if (!suspended_) {
        mouse_close();
        capture_stop();
        close_curses();
    }
    if (options_.handle_signals)
        remove_signals();
    // The exit hook stays registered, so the record is disarmed before the descriptors it names
    // are closed.
    terminal_restore_state().armed = 0;
    delscreen(screen_);
    screen_ = nullptr;
    fclose(out_);
    fclose(in_);
    close_fd(wake_pipe_[0]);
    close_fd(wake_pipe_[1]);
    close_fd(saved_stdout_);
    close_fd(saved_stderr_);
}

void TerminalBackend::close_curses()
{
    if (cursor_shape_ >= 0)
        write_raw(shape_reset_);
    // Makes the first present after a resume send the shape again.
    cursor_shape_ = -1;
    endwin();
}

// Builds the reset bytes in advance, because a signal handler can neither look up capabilities nor
// allocate memory.
void TerminalBackend::arm_restore()
{
    TerminalRestore& r = terminal_restore_state();
    std::string reset = "\033[?1006l\033[?1000l\033[0m";
    reset += capability("cnorm");
    reset += shape_reset_;
    reset += capability("rmcup");
    reset += "\r\n";
    reset.resize(std::min(reset.size(), sizeof r.reset));
    std::memcpy(r.reset, reset.data(), reset.size());
    r.reset_length = static_cast<unsigned>(reset.size());
    r.tty_fd = tty_fd_;
    r.saved_stdout = -1;
    r.saved_stderr = -1;
    // Set last, since a set flag tells terminal_restore_now that the other fields are filled in.
    r.armed = 1;
}

void TerminalBackend::install_signals()
{
    winch_fd = wake_pipe_[1];
    struct sigaction sa {};
    sa.sa_handler = on_winch;
    sigemptyset(&sa.sa_mask);
    // Interrupted reads and writes of the program carry on. poll returns early all the same, and
    // pump_input finds the byte on a later pass.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &previous_winch);
    struct sigaction fatal {};
    fatal.sa_handler = on_fatal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (int i = 0; i < fatal_count; ++i)
        sigaction(fatal_signals[i], &fatal, &previous_fatal[i]);
    // An atexit function cannot be withdrawn, so later backends share this one; it writes nothing
    // while no backend is armed.
    static bool exit_hook = false;
    if (!exit_hook) {
        exit_hook = true;
        std::atexit(restore_at_exit);
    }
}

// Runs before the destructor closes the wake pipe, so that a late SIGWINCH cannot write to a
// closed or reused descriptor.
void TerminalBackend::remove_signals()
{
    sigaction(SIGWINCH, &previous_winch, nullptr);
    for (int i = 0; i < fatal_count; ++i)
        sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
    winch_fd = -1;
}

void TerminalBackend::capture_start()
{
    int fds[2];
    // Without a pipe the program's output stays where it was, and capture_stop finds nothing to
    // undo.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // Text buffered so far belongs to the old output and must leave before the descriptors change.
    std::fflush(stdout);
    std::fflush(stderr);
    // The copies are kept across suspend and resume, so a second start of the capture reuses them.
    if (saved_stdout_ < 0)
        saved_stdout_ = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (saved_stderr_ < 0)
        saved_stderr_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    // Leaves 1 and 2 as this process's only writers, so that putting them back in capture_stop
    // ends the pipe.
    close(fds[1]);
    capture_read_ = fds[0];
    TerminalRestore& r = terminal_restore_state();
    r.saved_stdout = saved_stdout_;
    r.saved_stderr = saved_stderr_;
    const int fd = capture_read_;
    capture_thread_ = std::thread([fd] {
        // What the program prints is text written as lines: its LF ends the line.
        LineEnds ends;
        char buffer[512];
        for (;;) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            const std::string lines = ends.convert(buffer, static_cast<size_t>(n));
            teletype_write(lines.data(), lines.size());
        }
    });
}

void TerminalBackend::capture_stop()
{
    if (capture_read_ < 0)
        return;
    // Pushes buffered text into the pipe while 1 and 2 still lead there, so that it reaches the
    // cells.
    std::fflush(stdout);
    std::fflush(stderr);
    // With standard output and error back on the terminal no writer of the pipe is left,
    // so the reader sees its end after the last bytes.
    dup2(saved_stdout_, 1);
    dup2(saved_stderr_, 2);
    TerminalRestore& r = terminal_restore_state();
    r.saved_stdout = -1;
    r.saved_stderr = -1;
    if (capture_thread_.joinable())
        capture_thread_.join();
    // Only after the join, as the reader uses the descriptor until then.
    close_fd(capture_read_);
}

void TerminalBackend::read_size()
{
    winsize ws {};
    // A terminal that reports no size, or a zero one, keeps the values known before, 80 by 25 at
    // first.
    if (is_tty_ && ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        term_cols_ = ws.ws_col;
        term_rows_ = ws.ws_row;
    } else if (!is_tty_) {
        term_cols_ = options_.cols;
        term_rows_ = options_.rows;
    }
}

// Makes curses follow the new size and forgets what is on the terminal: clearok has the next
// update clear and repaint it, and full_ has present write every visible cell again.
void TerminalBackend::apply_size()
{
    resize_term(term_rows_, term_cols_);
    werase(stdscr);
    clearok(curscr, TRUE);
    full_ = true;
}

void TerminalBackend::write_raw(const std::string& bytes)
{
    if (bytes.empty() || !out_)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), out_);
    std::fflush(out_);
}

int TerminalBackend::colour_pair(int fg, int bg)
{
    int pair;
    short cf, cb = pc_to_curses[bg & 7];
    // With 16 colours, foreground 14 on background 1 is pair 1 * 16 + 14 + 1 = 31, and its curses
    // foreground is 8 + 3 = 11. The added 1 keeps clear of pair 0, which init_pair cannot set.
    if (colour_mode_ == 16) {
        pair = bg * 16 + fg + 1;
        cf = static_cast<short>((fg & 8 ? 8 : 0) + pc_to_curses[fg & 7]);
    } else {
        // Pair 0 is the terminal's own grey on black; black on black takes its place.
        fg &= 7;
        // The bright bit is gone here and draw_cell shows it as bold: foreground 15 on background
        // 1 is pair 1 * 8 + 7 = 15.
        pair = bg * 8 + fg;
        if (pair == 7)
            pair = 0;
        else if (pair == 0)
            pair = 7;
        cf = pc_to_curses[fg];
    }
    if (pair > 0 && !pair_ready_[pair]) {
        init_pair(static_cast<short>(pair), cf, cb);
        pair_ready_[pair] = true;
    }
    return pair;
}

void TerminalBackend::draw_cell(int col, int row, Cell cell)
{
    // Four bits of foreground, three of background and one of blink: 0x9E is 14 on 1, blinking.
    const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    int pair = 0;
    if (colour_mode_ == 16) {
        pair = colour_pair(fg, bg);
    } else if (colour_mode_ == 8) {
        pair = colour_pair(fg, bg);
        if (fg & 8)
            attrs |= A_BOLD;
    } else {
        // Without colours a background other than black shows as reverse, 8 on black as dim and
        // other bright foregrounds as bold.
        if (bg != 0)
            attrs |= A_REVERSE;
        if (fg == 8 && bg == 0)
            attrs |= A_DIM;
        else if (fg & 8)
            attrs |= A_BOLD;
    }
    const CodepageEntry& e = codepage_entry(cell.ch);
    if (utf8_) {
        // A character outside the code page shows itself here; its right half, when it
        // is wide, is the next cell (see present).
        const bool own = cell.glyph != 0 && cell.glyph != cell_wide_tail;
        wchar_t text[3] = {static_cast<wchar_t>(own ? cell.glyph : e.glyph), static_cast<wchar_t>(own ? cell.mark : 0), 0};
        cchar_t cc;
        setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
        mvwadd_wch(stdscr, row, col, &cc);
    } else {
        // The cast through unsigned char keeps a byte above 127 from being sign-extended into the
        // attribute bits.
        chtype ch = e.acs ? NCURSES_ACS(e.acs) : static_cast<chtype>(static_cast<unsigned char>(e.ascii));
        mvwaddch(stdscr, row, col, ch | attrs | COLOR_PAIR(pair));
    }
}

// Draws the cells that differ from shown_, the copy of what was drawn last. The callers here hold
// the screen lock, which keeps the cells and the curses state steady.
void TerminalBackend::present(ScreenState& state)
{
    // Cleared before the cells are read, so that a change arriving later sets it again and gets a
    // present of its own.
    dirty_ = false;
    if (suspended_ || !screen_ || !terminal_restore_state().armed)
        return;
    set_term(screen_);
    const int cols = state.cols, rows = state.rows;
    if (shown_cols_ != cols || shown_rows_ != rows) {
        // The blank copy does not describe the terminal, hence the full redraw: a cell that
        // happens to equal Cell{} would otherwise be skipped.
        shown_.assign(static_cast<size_t>(cols) * rows, Cell{});
        shown_cols_ = static_cast<uint16_t>(cols);
        shown_rows_ = static_cast<uint16_t>(rows);
        full_ = true;
    }
    const bool smaller = term_cols_ < cols || term_rows_ < rows;
    if (full_)
        werase(stdscr);
    // An 80 by 25 screen on a 60 by 20 terminal shows its upper left 60 by 19 cells, with the note
    // in the last row.
    const int vis_cols = std::min<int>(cols, term_cols_);
    // The last row is kept for the note when the terminal is too small.
    const int vis_rows = std::min<int>(rows, smaller ? term_rows_ - 1 : term_rows_);
    for (int r = 0; r < vis_rows; ++r) {
        bool redraw_next = false;  // the cell before was a wide character: its right half went
        for (int c = 0; c < vis_cols; ++c) {
            const size_t i = static_cast<size_t>(r) * cols + c;
            Cell cell = state.cells[i];
            // A wide character whose right half is being covered is drawn again narrow.
            const bool tail_goes = c + 1 < vis_cols && shown_[i + 1].glyph == cell_wide_tail &&
                                   state.cells[i + 1].glyph != cell_wide_tail;
            const bool changed = full_ || redraw_next || tail_goes || !(shown_[i] == cell);
            redraw_next = false;
            // A wide character takes its cell and the next, which holds its right half;
            // the pair is drawn as one. A half without its other half is drawn as the
            // look-alike byte, so that a window over one half cannot smear the screen.
            const bool wide = utf8_ && cell.glyph != 0 && cell.glyph != cell_wide_tail && c + 1 < vis_cols &&
                              state.cells[i + 1].glyph == cell_wide_tail;
            if (wide) {
                if (changed || !(shown_[i + 1] == state.cells[i + 1])) {
                    draw_cell(c, r, cell);
                    shown_[i] = cell;
                    // Both halves are recorded, because the loop steps over the second one.
                    shown_[i + 1] = state.cells[i + 1];
                }
                ++c;
                continue;
            }
            if (changed) {
                // Has to be asked before shown_[i] is overwritten.
                const bool was_wide = shown_[i].glyph != 0 && c + 1 < vis_cols && shown_[i + 1].glyph == cell_wide_tail;
                shown_[i] = cell;
                // Only the drawn copy loses its glyph. shown_ keeps the cell as the screen has it,
                // or it would differ and be drawn again at every present.
                if (utf8_ && cell.glyph != 0 && glyph_columns(cell.glyph) != 1)
                    cell.glyph = cell.mark = 0;
                draw_cell(c, r, cell);
                redraw_next = was_wide;
            }
        }
    }
    // The loop above leaves this row alone, so the note is needed only after a full redraw.
    if (smaller && full_ && term_rows_ > 0) {
        char note[160];
        std::snprintf(note, sizeof note, " Terminal %ux%u is smaller than the %dx%d screen ",
                      term_cols_, term_rows_, cols, rows);
        wattrset(stdscr, A_REVERSE);
        mvwaddnstr(stdscr, term_rows_ - 1, 0, note, term_cols_);
        wattrset(stdscr, A_NORMAL);
    }
    full_ = false;

    // A cursor outside the visible part is hidden, not moved to the edge.
    const bool cursor_inside = state.cursor_col < vis_cols && state.cursor_row < vis_rows;
    if (state.cursor_visible && cursor_inside) {
        curs_set(1);
        wmove(stdscr, state.cursor_row, state.cursor_col);
        leaveok(stdscr, FALSE);
    } else {
        curs_set(0);
        leaveok(stdscr, TRUE);
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (state.cursor_shape_set) {
        const int shape = state.cursor_insert ? 1 : 0;
        if (shape != cursor_shape_ && !shape_block_.empty()) {
            write_raw(shape ? shape_block_ : shape_underline_);
            cursor_shape_ = shape;
        }
    }
}

void TerminalBackend::changed()
{
    last_change_ = clock_now_ms();
    if (!presenter_.joinable())
        return;
    // Only the change that sets dirty_ wakes the presenter; later ones just move last_change_. The
    // mutex keeps the wake-up from falling between the presenter's check and its sleep.
    if (!dirty_.exchange(true)) {
        std::lock_guard<std::mutex> lock(presenter_mutex_);
        presenter_wake_.notify_one();
    }
}

void TerminalBackend::presenter_loop()
{
    // Presents once writes have rested for a moment (or at the latest after 50 ms of
    // steady output), so that a window drawn in one burst appears whole.
    std::unique_lock<std::mutex> lock(presenter_mutex_);
    while (!stopping_) {
        presenter_wake_.wait(lock, [this] { return stopping_ || dirty_.load(); });
        if (stopping_)
            break;
        // Kept through the drawing, this mutex could deadlock with a thread that calls changed
        // while holding the screen lock.
        lock.unlock();
        const uint64_t first = clock_now_ms();
        for (;;) {
            clock_sleep_ms(8);
            const uint64_t now = clock_now_ms();
            // Looked at every 8 ms, so a single write shows after about 16 ms, the first look with
            // 12 ms of rest behind it.
            if (now - last_change_.load() >= 12 || now - first >= 50)
                break;
        }
        {
            ScreenLock screen_lock;
            // pump_input may have presented meanwhile.
            if (dirty_)
                present(screen_state());
        }
        lock.lock();
    }
}

void TerminalBackend::request_size(uint16_t& cols, uint16_t& rows)
{
    if (!is_tty_) {
        term_cols_ = cols;
        term_rows_ = rows;
        apply_size();
        return;
    }
    if (!suspended_) {
        char request[32];
        // Rows come first in this sequence: 80 columns by 43 rows is sent as ESC [8;43;80t.
        std::snprintf(request, sizeof request, "\033[8;%u;%ut", rows, cols);
        write_raw(request);
        // The terminal answers with a new size or not at all; wait a little for it.
        for (int i = 0; i < 25; ++i) {
            // 25 rounds of 20 ms, so a terminal that ignores the request costs half a second.
            winsize ws {};
            if (ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col == cols && ws.ws_row == rows)
                break;
            clock_sleep_ms(20);
        }
    }
    read_size();
    apply_size();
    // The caller gets the size the terminal has, which need not be the one asked for.
    cols = term_cols_;
    rows = term_rows_;
}

bool TerminalBackend::take_resize(uint16_t& cols, uint16_t& rows)
{
    if (!resized_)
        return false;
    // Each change is reported once; pump_input sets the flag again at the next one.
    resized_ = false;
    cols = term_cols_;
    rows = term_rows_;
    return true;
}

void TerminalBackend::bell()
{
    ScreenLock lock;
    if (screen_ && !suspended_) {
        set_term(screen_);
        beep();
    }
}

void TerminalBackend::deliver(ScreenState& state)
{
    InputEvent ev;
    while (decoder_.next(ev)) {
        if (ev.kind == InputEvent::click) {
            // The button is followed even while the mouse is off, but clicks are queued only while
            // it is on.
            if (ev.mouse.button == 1)
                button1_held_ = true;
            if (mouse_on_)
                state.clicks.push_back(ev.mouse);
        } else if (ev.kind == InputEvent::release) {
            if (ev.mouse.button == 1 || ev.mouse.button == 0)
                button1_held_ = false;
        } else if (ev.code == 136 && !linux_console_) {
            // The key is used up as the Scroll Lock toggle and is not queued; on the Linux console
            // it passes as an ordinary key.
            scroll_toggle_ = !scroll_toggle_;
        } else {
            state.keys.push_back(ev.code);
        }
    }
}

// Returns once a key or click is queued, the size has changed, the input has closed or the time is
// up. With wait_ms 0 it makes one pass and does not present first.
void TerminalBackend::pump_input(uint32_t wait_ms)
{
    ScreenState& state = screen_state();
    if (wait_ms) {
        ScreenLock lock;
        present(state);
    }
    uint64_t start = clock_now_ms();
    for (;;) {
        int wait = static_cast<int>(wait_ms);
        if (decoder_.partial()) {
            const uint64_t waited = clock_now_ms() - partial_since_;
            // Unfinished bytes may turn out to be a lone ESC, so the sleep ends when they expire:
            // with a delay of 200 and 150 gone, after 50 ms at most.
            wait = std::min<int>(wait, waited >= esc_delay_ ? 0 : static_cast<int>(esc_delay_ - waited));
        }
        if (clock_is_virtual() && wait > 0) {
            // Under a virtual clock the wait passes on that clock and poll only looks.
            clock_sleep_ms(static_cast<uint32_t>(wait));
            wait = 0;
        }
        pollfd fds[2] = {{options_.in_fd, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        const int n = poll(fds, wake_pipe_[0] >= 0 ? 2 : 1, input_closed_ ? 0 : wait);
        bool got_input = false;
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[512];
            ssize_t got = read(options_.in_fd, buffer, sizeof buffer);
            if (got > 0) {
                const bool was_partial = decoder_.partial();
                ScreenLock lock;
                decoder_.feed(buffer, static_cast<size_t>(got));
                // The delay counts from the read that began the sequence; further bytes that leave
                // it unfinished do not restart it.
                if (decoder_.partial() && !was_partial)
                    partial_since_ = clock_now_ms();
                deliver(state);
                got_input = true;
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                input_closed_ = true;  // the terminal has gone: every wait ends as ESC
            }
        }
        if (n > 0 && wake_pipe_[0] >= 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            // Several signals may have left a byte each; one look at the size answers them all.
            while (read(wake_pipe_[0], drain, sizeof drain) > 0) {
            }
            ScreenLock lock;
            read_size();
            apply_size();
            present(state);
            // The wait ends so that the program adopts the new size at once.
            resized_ = true;
            return;
        }
        if (decoder_.partial() && clock_now_ms() - partial_since_ >= esc_delay_) {
            ScreenLock lock;
            decoder_.expire();
            deliver(state);
            got_input = true;
        }
        {
            ScreenLock lock;
            // Input that queued nothing, such as a button release, does not end the wait.
            if (got_input && (!state.keys.empty() || !state.clicks.empty()))
                return;
        }
        const uint64_t now = clock_now_ms();
        if (input_closed_ || now - start >= wait_ms)
            return;
    }
}

bool TerminalBackend::mouse_held()
{
    pump_input(0);  // a release reported meanwhile
    return mouse_on_ && button1_held_;
}

bool TerminalBackend::mouse_open()
{
    if (!have_mouse_ || suspended_)
        return false;
    // Mode 1000 reports presses and releases, and 1006 selects the form of report without the old
    // limit on coordinates.
    if (!mouse_on_)
        write_raw("\033[?1000h\033[?1006h");
    mouse_on_ = true;
    return true;
}

void TerminalBackend::mouse_close()
{
    if (mouse_on_)
        write_raw("\033[?1006l\033[?1000l");
    mouse_on_ = false;
}

bool TerminalBackend::scroll_lock()
{
    if (linux_console_) {
        char leds = 0;
        // If the query fails the toggle answers, which on the Linux console stays false because
        // deliver does not flip it there.
        if (ioctl(options_.in_fd, KDGETLED, &leds) == 0)
            return (leds & LED_SCR) != 0;
    }
    return scroll_toggle_;
}

void TerminalBackend::suspend()
{
    if (suspended_ || !screen_)
        return;
    // mouse_close clears the flag; the value put back tells resume to switch the reports on again.
    const bool mouse_was_on = mouse_on_;
    mouse_close();
    mouse_on_ = mouse_was_on;
    // A child program inherits descriptors 1 and 2, so they have to lead to the real output before
    // it starts.
    capture_stop();
    set_term(screen_);
    close_curses();
    suspended_ = true;
}

void TerminalBackend::resume()
{
    if (!suspended_ || !screen_)
        return;
    // Cleared first, because mouse_open refuses while suspended.
    suspended_ = false;
    set_term(screen_);
    reset_prog_mode();
    if (options_.capture_stdio)
        capture_start();
    // The size may have changed meanwhile, and apply_size forces the repaint needed after another
    // program's output.
    read_size();
    apply_size();
    if (mouse_on_) {
        // mouse_open sends its sequences only when the flag is off.
        mouse_on_ = false;
        mouse_open();
    }
}
