#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "temporary_folder.h"

// Devices for the tests that read or write one: as root (as in CI) nodes of
// their own in a temporary folder, so that a fault under test can never
// replace or fill the machine's /dev/null or /dev/full; as an ordinary user,
// who cannot make them and cannot replace the machine's either, those.
namespace korvix::test {

class DeviceNodes {
public:
    DeviceNodes() {
        if (::geteuid() != 0) {
            return;
        }
        for (const auto& [name, minor] : {std::pair{"null", 3u}, {"zero", 5u}, {"full", 7u}}) {
            const std::filesystem::path node = m_folder / name;
            if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) != 0) {
                m_made = false;
            }
        }
    }

    // The empty device that takes every write.
    std::filesystem::path null() const { return path("null"); }
    // The endless device of zero bytes.
    std::filesystem::path zero() const { return path("zero"); }
    // The device that refuses every write as full.
    std::filesystem::path full() const { return path("full"); }

private:
    std::filesystem::path path(const char* name) const {
        return ::geteuid() == 0 && m_made ? m_folder / name : std::filesystem::path("/dev") / name;
    }

    TemporaryFolder m_folder;
    bool m_made = true;
};

}  // namespace korvix::test
