// Writes one generated benchmark text to standard output or a file:
//   make_bench_text KIND SIZE [FILE]      e.g.  make_bench_text ja_nfd 256M ja_nfd.txt
// Large sizes are written as a repeated 16 MiB block (cut at a code-point boundary).

#include "bench/BenchTexts.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: make_bench_text KIND SIZE [FILE]\nkinds:", stderr);
        for (const auto& k : BenchTexts::kinds())
            std::fprintf(stderr, " %.*s", static_cast<int>(k.name.size()), k.name.data());
        std::fputs("\n", stderr);
        return 2;
    }
    try {
        const std::size_t size = BenchTexts::parseSize(argv[2]);
        const std::size_t blockSize = size < (std::size_t{16} << 20) ? size : std::size_t{16} << 20;
        const std::string block = BenchTexts::make(argv[1], blockSize);
        std::FILE* out = argc == 4 ? std::fopen(argv[3], "wb") : stdout;
        if (!out) {
            std::perror(argv[3]);
            return 1;
        }
        // Whole blocks while they fit, then a prefix of one cut at a code-point start.
        std::size_t written = 0;
        while (written + block.size() <= size) {
            if (std::fwrite(block.data(), 1, block.size(), out) != block.size())
                break;
            written += block.size();
        }
        std::size_t rest = size - written;
        if (rest < block.size()) {
            while (rest > 0 && (static_cast<unsigned char>(block[rest]) & 0xC0) == 0x80)
                --rest;
            std::fwrite(block.data(), 1, rest, out);
        }
        if (std::fflush(out) != 0 || std::ferror(out) || (out != stdout && std::fclose(out) != 0)) {
            std::perror("write");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_bench_text: %s\n", e.what());
        return 2;
    }
    return 0;
}
