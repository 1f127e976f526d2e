// Writing a file on Windows as safely as elsewhere: the complete new content is
// written and flushed beside the target first; then ReplaceFileW puts it in
// the target's place keeping the target's attributes and security, or, for a
// file with several hard links, the target's own bytes are rewritten so that
// every name sees the change. A write-protected file, or one another program
// holds open against writers, stays as it was. One writer of this program at
// a time holds a file, from its reading to its replacement, and replaces it
// only while it is still the file that was read.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "file_internals.h"
#include "firmware/files.h"

namespace korvix::file_internals {
namespace {

namespace fs = std::filesystem;

// Windows' own error texts, in English as the C library's are, and in UTF-8
// as every other message of the program.
class WindowsErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }
    std::string message(int code) const override {
        wchar_t* text = nullptr;
        const DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
            reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::string message;
        if (length > 0) {
            const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length),
                                                   nullptr, 0, nullptr, nullptr);
            message.resize(static_cast<std::size_t>(size));
            ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), size,
                                  nullptr, nullptr);
        }
        ::LocalFree(text);
        while (!message.empty() &&
               (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
            message.pop_back();
        }
        return message.empty() ? "Windows error " + std::to_string(code) : message;
    }
};

// A Windows error as the C library's error of the same fault where there is
// one, so that both systems word it alike.
std::error_code windowsError(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::make_error_code(std::errc::file_exists);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return std::make_error_code(std::errc::not_enough_memory);
        default:
            break;
    }
    static const WindowsErrors category;
    return {static_cast<int>(code), category};
}

bool heldByAnother(DWORD code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
           code == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

FileError failure(DWORD code) {
    return heldByAnother(code) ? problem(FileProblem::InUse) : systemError(windowsError(code));
}

// An open file, closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void reset(HANDLE handle) {
        close();
        m_handle = handle;
    }
    bool open() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // The handle, closed by whoever takes it.
    HANDLE release() {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // The error of closing, 0 for none.
    DWORD close() {
        DWORD error = 0;
        if (open() && ::CloseHandle(m_handle) == 0) {
            error = ::GetLastError();
        }
        m_handle = INVALID_HANDLE_VALUE;
        return error;
    }

private:
    HANDLE m_handle;
};

// Every other program may read, write, rename and remove a file this one holds:
// readers and ReplaceFileW go on as before.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    const auto wide = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32u) | low;
    };
    // Intervals of 100 ns.
    const std::uint64_t written =
        wide(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    return {information.dwVolumeSerialNumber,
            wide(information.nFileIndexHigh, information.nFileIndexLow),
            wide(information.nFileSizeHigh, information.nFileSizeLow),
            static_cast<std::int64_t>(written / 10000000u),
            static_cast<std::int64_t>(written % 10000000u * 100u)};
}

bool sameFile(const FileIdentity& one, const FileIdentity& other) {
    return one.device == other.device && one.inode == other.inode;
}

// The identity of the file a name leads to now, read without opening its
// content, so that no program's sharing refuses it; the error, 0 for none.
DWORD identityByName(const fs::path& name, FileIdentity& identity) {
    const Handle file(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.open() || ::GetFileInformationByHandle(file.get(), &information) == 0) {
        return ::GetLastError();
    }
    identity = identityOf(information);
    return 0;
}

// The byte that writers of this program lock: far beyond the end of any
// firmware file. Windows keeps every other handle from the bytes a lock
// covers, so the content itself stays open to readers and the lock is seen
// by those alone that lock the same byte.
constexpr std::uint64_t kLockedByte = std::uint64_t{1} << 62u;

OVERLAPPED lockedByte() {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(kLockedByte & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(kLockedByte >> 32u);
    return position;
}

// Waits until this writer alone holds the open file; false when another one
// kept it for the whole wait. A file system without locks holds nobody back.
bool lockFor(HANDLE file, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED position = lockedByte();
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &position) != 0 ||
            ::GetLastError() != ERROR_LOCK_VIOLATION) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ::Sleep(10);
    }
}

// The lock that the writers of one name share on this machine: a mutex named
// after the full name, in any case of letters. Replacing a file is not one
// step everywhere (wine moves the old file away before the new one takes its
// name): a writer that came meanwhile would find no file there and take the
// name for a new one. Nullptr when the system gives none; the lock of the
// file itself then still keeps writers apart.
HANDLE nameLockOf(const fs::path& destination) {
    std::error_code ignored;
    std::wstring name = fs::absolute(destination, ignored).native();
    if (!name.empty()) {
        ::CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
    }
    // FNV-1a: a short name that no separator can break.
    std::uint64_t hash = 14695981039346656037u;
    for (const wchar_t character : name) {
        hash = (hash ^ static_cast<std::uint16_t>(character)) * 1099511628211u;
    }
    std::wstring mutexName = L"Local\\korvix-writer-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        mutexName += L"0123456789abcdef"[(hash >> shift) & 0xFu];
    }
    return ::CreateMutexW(nullptr, FALSE, mutexName.c_str());
}

// Waits until this writer owns the name's lock; false when another one kept
// it for the whole wait. A writer that ended without letting it go leaves it
// to the next.
bool ownFor(HANDLE nameLock, std::chrono::milliseconds wait) {
    const DWORD result = ::WaitForSingleObject(nameLock, static_cast<DWORD>(wait.count()));
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

// Lets the next writer in at once: a lock that its handle's closing ends may
// stand a while longer.
void unlock(HANDLE file) {
    OVERLAPPED position = lockedByte();
    ::UnlockFileEx(file, 0, 1, 0, &position);
}

// Writes every byte at the handle's position; the error, 0 for none.
DWORD writeAllTo(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30u));
        DWORD written = 0;
        if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0) {
            return ::GetLastError();
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

// Ctrl+C, Ctrl+Break or a closed console while a file is written: the copies
// that exist are removed before the program ends as asked, and a step that
// puts a file in place or rewrites it is finished first, never cut.
SRWLOCK g_endLock = SRWLOCK_INIT;

std::vector<std::wstring>& existingCopies() {
    static std::vector<std::wstring> copies;
    return copies;
}

BOOL WINAPI removeCopiesAndEnd(DWORD /*event*/) {
    ::AcquireSRWLockExclusive(&g_endLock);
    for (const std::wstring& copy : existingCopies()) {
        ::DeleteFileW(copy.c_str());
    }
    ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

// Holds back the end that Ctrl+C asks for while it exists.
class EndHeld {
public:
    EndHeld() { ::AcquireSRWLockExclusive(&g_endLock); }
    ~EndHeld() { ::ReleaseSRWLockExclusive(&g_endLock); }
    EndHeld(const EndHeld&) = delete;
    EndHeld& operator=(const EndHeld&) = delete;
};

// The complete copy beside the target, hidden while it stands there: removed
// when it goes out of scope, or by Ctrl+C, unless it took the target's place
// or was kept.
class TemporaryCopy {
public:
    TemporaryCopy() = default;
    ~TemporaryCopy() {
        EndHeld held;
        m_file.close();
        if (m_created && !m_kept) {
            ::DeleteFileW(m_path.c_str());
        }
        forget();
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Makes the copy, with the given security or else the folder's, and
    // writes the bytes into it, flushed to disk.
    FileError write(const fs::path& folder, std::string_view bytes,
                    SECURITY_ATTRIBUTES* security = nullptr) {
        for (int attempt = 0; attempt < 100 && !m_file.open(); ++attempt) {
            m_path = temporaryName(folder);
            EndHeld held;
            // Shared for deletion alone: Ctrl+C removes it while it is written.
            m_file.reset(::CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, security,
                                       CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
            if (m_file.open()) {
                existingCopies().push_back(m_path.native());
            }
            const DWORD error = m_file.open() ? 0 : ::GetLastError();
            if (error == ERROR_ACCESS_DENIED) {
                FileError fault = problem(FileProblem::FolderNotWritable);
                fault.path = folder.empty() ? fs::path(".") : folder;
                return fault;
            }
            if (error != 0 && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                return failure(error);
            }
        }
        if (!m_file.open()) {
            return systemError(std::make_error_code(std::errc::file_exists));
        }
        m_created = true;
        DWORD error = writeAllTo(m_file.get(), bytes);
        if (error == 0 && ::FlushFileBuffers(m_file.get()) == 0) {
            error = ::GetLastError();
        }
        if (const DWORD closed = m_file.close(); error == 0) {
            error = closed;
        }
        return error != 0 ? failure(error) : FileError();
    }

    // Gives the copy the attributes the file under the target's name must have.
    FileError setAttributes(DWORD attributes) {
        if (::SetFileAttributesW(m_path.c_str(),
                                 attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL) == 0) {
            return failure(::GetLastError());
        }
        return {};
    }

    const fs::path& path() const { return m_path; }
    // The copy took the target's place, or stays for the user; called while
    // the end is held.
    void keep() {
        m_kept = true;
        forget();
    }

private:
    void forget() {
        std::vector<std::wstring>& copies = existingCopies();
        std::erase(copies, m_path.native());
    }

    fs::path m_path;
    Handle m_file;
    bool m_created = false;
    bool m_kept = false;
};

// The attributes a file keeps when its content is replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The complete copy, visible, in place of the user's file: what is left when
// the file could not be rewritten whole.
FileError keptCopy(TemporaryCopy& copy, DWORD code) {
    copy.keep();
    copy.setAttributes(FILE_ATTRIBUTE_NORMAL);
    FileError fault = problem(FileProblem::PartlyWritten);
    fault.system = windowsError(code);
    fault.path = copy.path();
    return fault;
}

// A file with several names: its own bytes are replaced through the handle
// that holds it, after the complete copy was flushed.
FileError rewriteInPlace(HANDLE target, std::uint64_t oldSize, std::string_view bytes,
                         TemporaryCopy& copy) {
    if (bytes.size() > oldSize) {
        // Room for the longer content first, while the old bytes still stand.
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes.size());
        if (::SetFileInformationByHandle(target, FileAllocationInfo, &room, sizeof room) == 0) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
                return failure(error);
            }
        }
    }
    LARGE_INTEGER start{};
    DWORD error =
        ::SetFilePointerEx(target, start, nullptr, FILE_BEGIN) != 0 ? 0 : ::GetLastError();
    if (error == 0) {
        error = writeAllTo(target, bytes);
    }
    if (error == 0 && ::SetEndOfFile(target) == 0) {
        error = ::GetLastError();
    }
    if (error == 0 && ::FlushFileBuffers(target) == 0) {
        error = ::GetLastError();
    }
    return error != 0 ? keptCopy(copy, error) : FileError();
}

FileError changedSinceRead() {
    return problem(FileProblem::ChangedSinceRead);
}

// Puts the bytes under the name of the regular file that was held, only while
// it is still that file; without a held file, under a name that was free,
// only while it still is.
FileError writeRegularFile(const fs::path& destination, std::string_view bytes,
                           const FileIdentity* held) {
    const fs::path folder = folderOf(destination);
    TemporaryCopy copy;
    if (held == nullptr) {
        if (FileError fault = copy.write(folder, bytes)) {
            return fault;
        }
        if (FileError fault = copy.setAttributes(FILE_ATTRIBUTE_NORMAL)) {
            return fault;
        }
        // A file made under the name meanwhile is not overwritten unseen.
        const EndHeld endHeld;
        if (::MoveFileExW(copy.path().c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
            const DWORD error = ::GetLastError();
            return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? changedSinceRead()
                                                                               : failure(error);
        }
        copy.keep();
        return {};
    }

    const DWORD attributes = ::GetFileAttributesW(destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return problem(FileProblem::ReadOnlyFile);
    }
    // Held open against other writers while the copy is written; a program
    // that holds it so itself is named before anything is written.
    Handle target(
        ::CreateFileW(destination.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | READ_CONTROL,
                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target.open()) {
        const DWORD error = ::GetLastError();
        // Its security lets this user not write it.
        return error == ERROR_ACCESS_DENIED ? problem(FileProblem::ReadOnlyFile) : failure(error);
    }
    // The copy is no more open to others than the file it replaces, while it
    // stands beside it.
    PSECURITY_DESCRIPTOR security = nullptr;
    ::GetSecurityInfo(target.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                      nullptr, nullptr, &security);
    SECURITY_ATTRIBUTES copySecurity{sizeof(SECURITY_ATTRIBUTES), security, FALSE};
    FileError written = copy.write(folder, bytes, security != nullptr ? &copySecurity : nullptr);
    ::LocalFree(security);
    if (written) {
        return written;
    }
    // The name still leads to the file that was read, unchanged: no other
    // writer came in since the name was opened above.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(target.get(), &information) == 0) {
        return failure(::GetLastError());
    }
    const FileIdentity now = identityOf(information);
    if (now != *held) {
        return changedSinceRead();
    }
    if (information.nNumberOfLinks > 1) {
        const EndHeld endHeld;
        return rewriteInPlace(target.get(), now.size, bytes, copy);
    }
    if (FileError fault = copy.setAttributes(information.dwFileAttributes & kKeptAttributes)) {
        return fault;
    }
    // The target's security, owner and attributes stay with its name; the
    // copy takes the name in one rename. No backup name: with one, the name
    // would stand empty between two renames.
    target.close();
    // Full names: wine's ReplaceFileW takes no relative ones.
    std::error_code ignored;
    const EndHeld endHeld;
    const fs::path replaced = fs::absolute(destination, ignored);
    const fs::path replacement = fs::absolute(copy.path(), ignored);
    if (::ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr) == 0) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
            error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // Nothing changed: the target and the copy have their own names.
            return failure(error);
        }
        // The old content left the name but the copy did not take it: it is
        // moved there now, or stays where the user finds it.
        if (::MoveFileExW(copy.path().c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
            return keptCopy(copy, ::GetLastError());
        }
    }
    copy.keep();
    return {};
}

// Where a name leads: the file at the end of a symbolic link.
struct Destination {
    fs::path path;
    bool exists = false;
    bool regular = false;
};

FileError follow(const fs::path& target, Destination& destination) {
    std::error_code error;
    destination.path = target;
    if (fs::is_symlink(target, error)) {
        destination.path = fs::canonical(target, error);
        if (error) {
            FileError fault = problem(FileProblem::DanglingLink);
            fault.path = fs::read_symlink(target, error);
            return fault;
        }
    }
    const fs::file_status status = fs::status(destination.path, error);
    if (fs::is_directory(status)) {
        return problem(FileProblem::Folder);
    }
    destination.exists = fs::exists(status);
    destination.regular = fs::is_regular_file(status);
    return {};
}

// A device such as NUL: written where it is.
FileError writeDirectly(const fs::path& device, std::string_view bytes) {
    const int descriptor = ::_wopen(device.c_str(), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        return systemError(lastError());
    }
    const std::error_code error = writeAll(descriptor, bytes);
    ::_close(descriptor);
    return error ? systemError(error) : FileError();
}

HANDLE handleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

}  // namespace

FileError openFailure(const fs::path& name) {
    // The system's own error of the failed open, which errno reduces to EACCES.
    if (heldByAnother(static_cast<DWORD>(_doserrno))) {
        return problem(FileProblem::InUse);
    }
    // The C library does not open folders.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return problem(FileProblem::Folder);
    }
    return systemError(lastError());
}

}  // namespace korvix::file_internals

namespace korvix {

namespace fs = std::filesystem;

void removeCopiesWhenInterrupted() {
    static const bool installed =
        ::SetConsoleCtrlHandler(file_internals::removeCopiesAndEnd, TRUE) != 0;
    (void)installed;
}

// Windows has no signal for a file size limit: a write beyond one simply fails.
void failWritesAtFileSizeLimit() {}

using file_internals::busy;
using file_internals::changedSinceRead;
using file_internals::Destination;
using file_internals::failure;
using file_internals::follow;
using file_internals::Handle;
using file_internals::handleOf;
using file_internals::heldByAnother;
using file_internals::identityByName;
using file_internals::identityOf;
using file_internals::kShareAll;
using file_internals::lastError;
using file_internals::lockFor;
using file_internals::nameLockOf;
using file_internals::ownFor;
using file_internals::problem;
using file_internals::readFromStart;
using file_internals::sameFile;
using file_internals::systemError;
using file_internals::unlock;
using file_internals::writeDirectly;
using file_internals::writeRegularFile;

HeldFile::~HeldFile() {
    if (m_descriptor >= 0) {
        unlock(handleOf(m_descriptor));
        ::_close(m_descriptor);
    }
    if (m_nameLock != nullptr) {
        ::ReleaseMutex(m_nameLock);
        ::CloseHandle(m_nameLock);
    }
}

FileError HeldFile::holdOnce(std::chrono::milliseconds lockWait, bool& again) {
    Destination destination;
    if (FileError fault = follow(m_target, destination)) {
        return fault;
    }
    if (m_nameLock == nullptr) {
        // Taken first, so that the look at the name below is not made while
        // another writer of it is between its steps.
        const auto start = std::chrono::steady_clock::now();
        if (HANDLE nameLock = nameLockOf(destination.path); nameLock != nullptr) {
            if (!ownFor(nameLock, lockWait)) {
                ::CloseHandle(nameLock);
                return busy(lockWait);
            }
            m_nameLock = nameLock;
            lockWait -= std::min(lockWait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start));
            if (FileError fault = follow(m_target, destination)) {
                return fault;
            }
        }
    }
    m_exists = destination.exists;
    if (!destination.exists) {
        return {};
    }
    if (!destination.regular) {
        m_direct = true;
        return {};
    }
    Handle file(::CreateFileW(m_target.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.open()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            again = true;
            return {};
        }
        if (!heldByAnother(error) && error != ERROR_ACCESS_DENIED) {
            return failure(error);
        }
        // Another program holds it against readers, or this user may not read
        // it: no lock, but reading and writing name the fault, and a write
        // still finds out whether the file changed.
        m_regular = true;
        const DWORD unknown = identityByName(m_target, m_identity);
        return unknown == 0 ? FileError() : failure(unknown);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file.get(), &information) == 0) {
        return failure(::GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return problem(FileProblem::ReadOnlyFile);
    }
    if (!lockFor(file.get(), lockWait)) {
        return busy(lockWait);
    }
    FileIdentity named;
    if (::GetFileInformationByHandle(file.get(), &information) == 0 ||
        identityByName(m_target, named) != 0 || !sameFile(named, identityOf(information))) {
        unlock(file.get());
        again = true;
        return {};
    }
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        unlock(file.get());
        return systemError(lastError());
    }
    file.release();
    m_descriptor = descriptor;
    m_identity = identityOf(information);
    m_regular = true;
    return {};
}

bool HeldFile::isHeld(const fs::path& other) const {
    FileIdentity named;
    return m_regular && !other.empty() && other != "-" && identityByName(other, named) == 0 &&
           sameFile(named, m_identity);
}

FileReading HeldFile::read(const ReadLimits& limits) {
    if (m_descriptor < 0) {
        return readFirmwareFile(m_target, limits);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handleOf(m_descriptor), &information) == 0) {
        FileReading reading;
        reading.error = failure(::GetLastError());
        return reading;
    }
    // What is read now is what must still stand when the file is replaced.
    m_identity = identityOf(information);
    return readFromStart(m_descriptor, limits);
}

FileError HeldFile::write(std::string_view bytes, std::chrono::milliseconds /*fifoWait*/) {
    if (m_target == "-") {
        // Standard output is the program's own to write, with the rest of its output.
        return systemError(std::make_error_code(std::errc::operation_not_supported));
    }
    Destination destination;
    if (FileError fault = follow(m_target, destination)) {
        return fault;
    }
    if (m_direct) {
        // A device such as NUL, as long as it still is one.
        return destination.exists && !destination.regular ? writeDirectly(destination.path, bytes)
                                                          : changedSinceRead();
    }
    if (!m_exists) {
        return destination.exists ? changedSinceRead()
                                  : writeRegularFile(destination.path, bytes, nullptr);
    }
    if (!destination.regular) {
        return changedSinceRead();
    }
    return writeRegularFile(destination.path, bytes, &m_identity);
}

}  // namespace korvix
