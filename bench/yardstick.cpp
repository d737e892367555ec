// The floor of the work: reads the given files whole, parses every decimal number in them (an
// optional minus and digits) and writes an output of the given size made of numbers: about the
// least a program of the suite must do with the same files, written as plainly as C++ allows.
//
//   vxyardstick OUTPUT SIZE FILE...
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    long long checksum = 0;
    std::vector<char> buffer;
    for (int i = 3; i < argc; ++i) {
        FILE* in = std::fopen(argv[i], "rb");
        if (!in) return 1;
        std::fseek(in, 0, SEEK_END);
        buffer.resize(static_cast<size_t>(std::ftell(in)) + 1);
        std::rewind(in);
        const size_t got = std::fread(buffer.data(), 1, buffer.size() - 1, in);
        std::fclose(in);
        buffer[got] = '\0';
        for (const char* p = buffer.data(); *p || p < buffer.data() + got;) {
            const bool negative = *p == '-';
            const char* q = negative ? p + 1 : p;
            if (static_cast<unsigned char>(*q - '0') >= 10) {
                ++p;
                continue;
            }
            long long value = 0;
            for (unsigned d; (d = static_cast<unsigned char>(*q - '0')) < 10; ++q)
                value = value * 10 + d;
            checksum += negative ? -value : value;
            p = q;
        }
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    const long long size = std::atoll(argv[2]);
    std::string block;
    long long written = 0;
    for (long long n = checksum; written < size; ++n) {
        char number[24];
        const auto end = std::to_chars(number, number + sizeof number, n % 100000).ptr;
        block.append(number, static_cast<size_t>(end - number));
        block.push_back(' ');
        if (block.size() >= 65536 || written + static_cast<long long>(block.size()) >= size) {
            const size_t take = static_cast<size_t>(
                std::min<long long>(static_cast<long long>(block.size()), size - written));
            std::fwrite(block.data(), 1, take, out);
            written += static_cast<long long>(take);
            block.clear();
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
