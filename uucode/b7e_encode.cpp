#include "uucode/b7e.h"
#include "uucode/uu_text.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Whole lines of input per read.
constexpr std::size_t chunk_size = line_bytes * 1456;
// Count, 60 data characters, sequence character and LF.
constexpr std::size_t max_line_chars = 63;
// The table, the two alphabet lines and the header.
constexpr long header_lines = 6;

// Fills buf up to size from in; fewer bytes only at end of input.
std::size_t read_full(std::FILE* in, unsigned char* buf, std::size_t size)
{
    std::size_t have = 0;
    while (have < size) {
        std::size_t got = std::fread(buf + have, 1, size - have, in);
        if (got == 0)
            break;
        have += got;
    }
    return have;
}

bool same_file(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}

int b7e_encode(std::FILE* in, const std::string& input_name, std::string output_name, long limit,
               OutputFile& out, std::FILE* err)
{
    // The files written so far: an input that cannot be read to its end leaves none of them.
    std::vector<std::string> written;
    if (out.owns_file())
        written.push_back(out.name());
    out.write(table_lines.data(), table_lines.size());
    std::string header = "begin 644 " + input_name + "\n";
    out.write(header.data(), header.size());

    std::unique_ptr<unsigned char[]> chunk(new unsigned char[chunk_size]);
    std::size_t have = 0;
    std::size_t pos = 0;
    char sequence = 'z';
    long lines = header_lines;
    for (;;) {
        if (pos == have) {
            have = read_full(in, chunk.get(), chunk_size);
            pos = 0;
            if (std::ferror(in)) {
                std::fprintf(err, "Cannot read %s\n", input_name.c_str());
                out.close();
                std::error_code ec;
                for (const std::string& name : written)
                    std::filesystem::remove(name, ec);
                return 1;
            }
        }
        // Reads are whole lines, so only the last line of the input comes up short.
        std::size_t n = have - pos < line_bytes ? have - pos : line_bytes;
        out.commit(encode_line(chunk.get() + pos, n, sequence, out.reserve(max_line_chars)));
        pos += n;
        sequence = sequence == 'a' ? 'z' : static_cast<char>(sequence - 1);

        if (limit > 0 && ++lines > limit) {
            if (!next_part_suffix(output_name)) {
                std::fprintf(err, "Too many parts: try a larger n.\n");
                return 1;
            }
            std::string include = "include " + output_name + "\n";
            out.write(include.data(), include.size());
            if (!out.close()) {
                std::fprintf(err, "Cannot write %s\n", out.name().c_str());
                return 1;
            }
            if (same_file(input_name, output_name)) {
                std::fprintf(err, "Cannot open %s (it is the input file)\n", output_name.c_str());
                return 1;
            }
            if (!out.open(output_name)) {
                std::fprintf(err, "Cannot open %s\n", output_name.c_str());
                return 1;
            }
            written.push_back(output_name);
            out.write(table_lines.data(), table_lines.size());
            std::string part = "begin part ";
            part += output_name.back();
            part += " " + output_name + "\n";
            out.write(part.data(), part.size());
            lines = header_lines;
        }
        if (n == 0)
            break;
    }
    out.write("end\n", 4);
    if (!out.close()) {
        std::fprintf(err, "Cannot write %s\n", out.name().c_str());
        return 1;
    }
    return 0;
}
