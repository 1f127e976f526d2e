#pragma once

// The attributes the safe writer must keep (Linux): an access list that
// denies the ordinary user, and a user attribute of the file's own.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "processes.h"

namespace korvix::test {

// Writes the bytes as the file's whole content and gives it the mode.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes,
                       mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << bytes;
    ::chmod(file.c_str(), mode);
}

// The file's status, of a link itself where it is one.
inline struct stat statusOf(const std::filesystem::path& file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
}

inline constexpr const char* kAccessListAttribute = "system.posix_acl_access";
inline constexpr const char* kUserAttribute = "user.korvix.build";

struct GivenAttributes {
    // The access list as the file system keeps it; empty where it keeps none.
    std::string accessList;
    // The user attribute was given (not every file system takes one).
    bool userAttribute = false;
};

// Gives the file user::rw- user:nobody:--- group::r-- mask::r-- other::r--
// and the user attribute "42".
inline GivenAttributes giveAttributes(const std::filesystem::path& file) {
    const auto entry = [](uint16_t tag, uint16_t permissions, uint32_t id) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &tag, 2);
        std::memcpy(bytes.data() + 2, &permissions, 2);
        std::memcpy(bytes.data() + 4, &id, 4);
        return bytes;
    };
    const std::string list = std::string("\x02\0\0\0", 4) + entry(0x01, 6, ~0u) +
                             entry(0x02, 0, kOrdinaryUser) + entry(0x04, 4, ~0u) +
                             entry(0x10, 4, ~0u) + entry(0x20, 4, ~0u);
    GivenAttributes given;
    if (::setxattr(file.c_str(), kAccessListAttribute, list.data(), list.size(), 0) == 0) {
        given.accessList = list;
    }
    given.userAttribute = ::setxattr(file.c_str(), kUserAttribute, "42", 2, 0) == 0;
    return given;
}

// The file's access list; empty for none.
inline std::string accessListOf(const std::filesystem::path& file) {
    char value[256];
    const ssize_t length = ::getxattr(file.c_str(), kAccessListAttribute, value, sizeof value);
    return length > 0 ? std::string(value, static_cast<std::size_t>(length)) : std::string();
}

// The file holds the user attribute as given.
inline bool hasUserAttribute(const std::filesystem::path& file) {
    char value[16];
    return ::getxattr(file.c_str(), kUserAttribute, value, sizeof value) == 2 &&
           std::string(value, 2) == "42";
}

}  // namespace korvix::test
