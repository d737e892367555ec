#include "fileio.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t findIgnoringCase(const std::string& haystack, const std::string& needle)
{
    if (needle.empty() || needle.size() > haystack.size()) return std::string::npos;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (equalsIgnoringCase(std::string_view(haystack).substr(i, needle.size()), needle))
            return i;
    return std::string::npos;
}

// The line rule, over any source of characters with get() and peek(): at most `limit`
// characters, a line feed or a carriage return with a line feed ends the line, a carriage
// return before anything else is a character of the line.
template <typename Source>
bool readLineFrom(Source& source, std::string& line, size_t limit)
{
    line.clear();
    bool any = false;
    while (line.size() < limit) {
        const int c = source.get();
        if (c == EOF) return any;
        any = true;
        if (c == '\n') return true;
        if (c == '\r' && source.peek() == '\n') {
            source.get();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

struct StreamSource {
    FILE* stream;
    int get() { return std::getc(stream); }
    int peek()
    {
        const int c = std::getc(stream);
        if (c != EOF) std::ungetc(c, stream);
        return c;
    }
};

}  // namespace

bool readTextLine(FILE* stream, std::string& line, size_t limit)
{
    StreamSource source{stream};
    return readLineFrom(source, line, limit);
}

bool TextLineReader::refill()
{
    constexpr size_t blockSize = 1 << 16;
    if (!stream_) return false;
    block_.resize(blockSize);
    at_ = 0;
    size_ = std::fread(block_.data(), 1, blockSize, stream_);
    if (size_ == 0) stream_ = nullptr;
    return size_ > 0;
}

const char* TextLineReader::next(size_t& length, size_t limit)
{
    // A whole line within the block, its line end found at once, is taken where it stands, its
    // line end (read already) overwritten by the zero byte; a line that meets the end of the
    // block or the limit goes by the rule character by character.
    if (at_ < size_) {
        char* begin = block_.data() + at_;
        const char* end = static_cast<const char*>(std::memchr(begin, '\n', size_ - at_));
        if (end) {
            length = static_cast<size_t>(end - begin);
            if (length > 0 && begin[length - 1] == '\r') --length;
            if (length < limit) {
                begin[length] = '\0';
                at_ += static_cast<size_t>(end - begin) + 1;
                return begin;
            }
        }
    }
    if (!readLineFrom(*this, pieced_, limit)) return nullptr;
    length = pieced_.size();
    return pieced_.c_str();
}

bool TextLineReader::read(std::string& line, size_t limit)
{
    size_t length = 0;
    const char* text = next(length, limit);
    if (!text) return false;
    line.assign(text, length);
    return true;
}

FILE* openInputFile(const std::string& name, const char* mode)
{
    // A directory is no input file, although the C library opens one for reading here (it reads
    // as an empty file): a directory turn.vln must not pass for an empty event list, or the
    // binary form would never be tried. A directory of the exact name counts as no file of it.
    std::error_code typeError;
    if (!fs::is_directory(name, typeError)) {
        if (FILE* f = std::fopen(name.c_str(), mode)) return f;
        if (errno != ENOENT) return nullptr;
    }

    const fs::path match = caseBlindMatch(name);
    return match.empty() ? nullptr : std::fopen(match.string().c_str(), mode);
}

int32_t fileLength(FILE* stream)
{
    long position = std::ftell(stream);
    if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return length < 0 ? 0 : static_cast<int32_t>(length);
}

int16_t readWordBE(FILE* stream)
{
    int high = std::getc(stream);
    if (high == EOF) return -1;
    int low = std::getc(stream);
    if (low == EOF) return -1;
    return static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
}

std::string makeFileStem(const std::string& name)
{
    std::string stem;
    for (char c : name) {
        if (stem.size() == 8) break;
        stem.push_back(c == ' ' ? '_' : lowerAscii(c));
    }
    return stem;
}

void closeFile(FILE* stream)
{
    if (stream) std::fclose(stream);
}

std::vector<std::string> collectFileStems(const std::string& extension, int max)
{
    std::vector<std::string> stems;
    std::string upperExtension = extension;
    for (char& c : upperExtension)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::error_code ec;
    fs::directory_iterator it(".", ec);
    if (ec) return stems;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        if (static_cast<int>(stems.size()) >= max) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || typeError) continue;
        if (name.size() < extension.size() ||
            !equalsIgnoringCase(name.substr(name.size() - extension.size()), extension))
            continue;
        // The stem ends where the extension first occurs as given, else in upper case; a name
        // that holds it in mixed case only (Three.Map) is cut where it occurs in any case.
        size_t at = name.find(extension);
        if (at == std::string::npos) at = name.find(upperExtension);
        if (at == std::string::npos) at = findIgnoringCase(name, extension);
        if (at == std::string::npos) continue;
        stems.push_back(name.substr(0, at));
    }
    return stems;
}

bool playerFileName(const std::string& fileBase, const char* extension, std::string& name)
{
    name.clear();
    std::string whole = fileBase + extension;
    if (whole.size() > maxFileNameLength) return false;
    name = std::move(whole);
    return true;
}

FileHandle openPlayerFile(const std::string& fileBase, const char* extension, const char* mode,
                          std::string* name)
{
    std::string fileName;
    if (!playerFileName(fileBase, extension, fileName)) return nullptr;
    FileHandle file(openInputFile(fileName, mode));
    if (name) *name = std::move(fileName);
    return file;
}

FileStatus replacePlayerFile(const std::string& fileBase, const char* extension,
                             const FileWriter& write, const char* progress)
{
    std::string fileName;
    if (!playerFileName(fileBase, extension, fileName)) return fsCannotCreate;
    return replaceFile(fileName, write, optVerbose ? progress : nullptr);
}

FileHandle openPlayerInput(const std::string& fileBase, const char* extension, const char* mode,
                           const char* progress, std::string* name)
{
    std::string fileName;
    FileHandle file = openPlayerFile(fileBase, extension, mode, &fileName);
    if (file && optVerbose) std::fprintf(stderr, progress, fileName.c_str());
    if (name) *name = std::move(fileName);
    return file;
}
