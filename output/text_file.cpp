/*
 * Converts text for saving and moves whole files between memory and disk. textFileBytes passes
 * each line through toWindows1251, which decodes one UTF-8 character at a time and maps it to one
 * byte. Reading and writing work on raw bytes and report failures as error codes instead of
 * throwing them on purpose.
 */
#include "text_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace korvix {
namespace {

// Decodes one UTF-8 sequence starting at pos; advances pos. Bad bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 1;
    char32_t cp = 0xFFFD;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        // A stray continuation byte or an impossible lead: skipping one byte keeps the caller's
        // loop moving.
        ++pos;
        return 0xFFFD;
    }
    if (pos + length > text.size()) {
        pos = text.size();
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so it is decoded afresh: C3 41 gives
            // U+FFFD and then "A".
            pos += i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x0416.
        cp = (cp << 6) | (byte(pos + i) & 0x3Fu);
    }
    pos += length;
    return cp;
}

char windows1251(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    if (cp >= 0x0410 && cp <= 0x044F) {  // А..я
        // The 64 letters lie in the same order in both sets: 0x0416 becomes 0xC6, and the last
        // one, 0x044F, becomes 0xFF.
        return static_cast<char>(0xC0 + (cp - 0x0410));
    }
    switch (cp) {
        case 0x0401:  // Ё
            return static_cast<char>(0xA8);
        case 0x0451:  // ё
            return static_cast<char>(0xB8);
        case 0x00A0:
            return static_cast<char>(0xA0);
        case 0x00AB:  // «
            return static_cast<char>(0xAB);
        case 0x00BB:  // »
            return static_cast<char>(0xBB);
        case 0x2013:
            return static_cast<char>(0x96);
        case 0x2014:
            return static_cast<char>(0x97);
        case 0x2116:  // №
            return static_cast<char>(0xB9);
        default:
            return '?';
    }
}

}  // namespace

std::string toWindows1251(std::string_view utf8) {
    std::string result;
    // Every decoded character takes at least one byte and yields exactly one, so the result is
    // never longer than the input.
    result.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        result += windows1251(nextCodePoint(utf8, pos));
    }
    return result;
}

std::string textFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += toWindows1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

FileContent readWholeFile(const std::filesystem::path& file) {
    FileContent content;
    std::error_code ignored;
    // Tested first because some systems let fopen open a folder and fail only on reading.
    if (std::filesystem::is_directory(file, ignored)) {
        content.error = std::make_error_code(std::errc::is_a_directory);
        return content;
    }
    // Cleared so that a number left by an earlier call isn't taken for the reason of this failure.
    errno = 0;
#ifdef _WIN32
    std::FILE* const stream = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* const stream = std::fopen(file.c_str(), "rb");
#endif
    if (stream == nullptr) {
        content.error = {errno != 0 ? errno : ENOENT, std::generic_category()};
        return content;
    }
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        content.bytes.append(buffer, count);
    }
    if (std::ferror(stream) != 0) {
        // The bytes read before the failure stay in content, so callers must look at error before
        // using them.
        content.error = {errno != 0 ? errno : EIO, std::generic_category()};
    }
    std::fclose(stream);
    return content;
}

std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    std::random_device entropy;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        // The temporary file lies in the target's own folder, which keeps the later rename within
        // one file system.
        temporary = target;
        temporary += ".tmp" + std::to_string(entropy() % 1000000u);
        errno = 0;
        // "x": create a new file only, never reuse one that is already there.
#ifdef _WIN32
        file = _wfopen(temporary.c_str(), L"wbx");
#else
        file = std::fopen(temporary.c_str(), "wbx");
#endif
        // Only a name already taken is worth another random number; a missing folder or right
        // would fail the same way sixteen times.
        if (file == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (file == nullptr) {
        return {errno != 0 ? errno : EIO, std::generic_category()};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fclose may change errno.
    const int writeError = errno;
    // fclose writes out what is still buffered, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        const int error = !written ? writeError : closeError;
        return {error != 0 ? error : EIO, std::generic_category()};
    }
    std::error_code renameError;
    // The target is first touched here, after all bytes are written and the file is closed.
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return renameError;
    }
    return {};
}

}  // namespace korvix
