#pragma once
// Runs b7e and b7d in the test process, inside a fresh current directory, with their
// standard streams captured.
#include "support/temp_dir.h"
#include "uucode/b7d.h"
#include "uucode/b7e.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct RunResult {
    int status;
    std::string out;  // encoded text of b7e "-", or the messages of b7d
    std::string err;  // messages of b7e
};

inline std::string read_stream(std::FILE* f)
{
    std::string text;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

inline RunResult run_b7e(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = b7e_run(args, out, err);
    std::string out_text = read_stream(out);
    return {status, out_text, read_stream(err)};
}

inline RunResult run_b7d(const std::vector<std::string>& args, const std::string& input = "")
{
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* msg = std::tmpfile();
    int status = b7d_run(args, in, msg);
    std::fclose(in);
    return {status, read_stream(msg), ""};
}

// Every test starts in an empty current directory of its own.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(saved_); }

    TempDir dir;

private:
    std::filesystem::path saved_;
};

// Bytes 0, 1, 2 ... in a repeating pattern that is not a multiple of 3 or 45 long.
inline std::string sample_bytes(std::size_t n)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

inline std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
