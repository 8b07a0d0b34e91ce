// pelix-gen-newsrc N OUT: writes a generated newsrc of N lines to OUT.
#include "tools/newsrcgen/NewsrcGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelix-gen-newsrc N OUT\n");
        return 2;
    }
    char* end = nullptr;
    unsigned long long n = std::strtoull(argv[1], &end, 10);
    // strtoull leaves end at the start when it finds no digits, else at the first character it did
    // not use, so both "" and "12x" are refused.
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "pelix-gen-newsrc: N must be a number, not \"%s\"\n", argv[1]);
        return 2;
    }
    std::string text = GenerateNewsrc(static_cast<size_t>(n));
    FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose stands first so that it runs even after a short write; buffered bytes may also fail
    // only here.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
