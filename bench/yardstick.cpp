// The floor of the work: reads the given files whole, parses every decimal number in them (an
// optional minus and digits) and writes an output of the given size made of numbers, which is
// about the least a program of the suite must do with the same files.
//
//   vxyardstick OUTPUT SIZE FILE...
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
        buffer.resize(static_cast<size_t>(std::ftell(in)));
        std::rewind(in);
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        for (size_t p = 0; p < got;) {
            bool negative = buffer[p] == '-';
            size_t q = negative ? p + 1 : p;
            if (q >= got || buffer[q] < '0' || buffer[q] > '9') {
                ++p;
                continue;
            }
            long long value = 0;
            while (q < got && buffer[q] >= '0' && buffer[q] <= '9')
                value = value * 10 + (buffer[q++] - '0');
            checksum += negative ? -value : value;
            p = q;
        }
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    const long long size = std::atoll(argv[2]);
    char line[32];
    for (long long written = 0; written < size;) {
        const int n =
            std::snprintf(line, sizeof line, "%lld %.5f\n", checksum + written, written / 7.0);
        std::fwrite(line, 1, static_cast<size_t>(n), out);
        written += n;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
