// Answers a file of NumberTextLines questions, one answer a line, into another file: built by the web preset and
// run by node, so a native test holds the web build's number texts and its C library's conversion to its own.
// Usage: node number-check.js QUESTIONS ANSWERS
#include <cstdio>
#include <fstream>
#include <string>

#include "support/NumberTextLines.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "number-check: give the questions' file and the answers' file: number-check.js IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "number-check: cannot read %s: give a file of questions\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        out << corvalen::testing::NumberTextLines::Answer(line) << '\n';
    }
    out.flush();
    if (!out) {
        std::fprintf(stderr, "number-check: cannot write %s: give a writable path for the answers\n", argv[2]);
        return 2;
    }
    return 0;
}
