// The file module on Windows: handles, a lock on a byte far past the end for
// one writer at a time (and a mutex named after the file for the moment its
// name is empty), the copy made with the replaced file's security, and
// ReplaceFileW, which keeps the file's attributes and security with its name.
// Every name goes to the system in its \\?\ form, so that no call is held to
// 260 characters; the names reserved for devices never reach it as files.
#include <windows.h>

// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "shared.h"

namespace korvix::platform {
namespace {

// A name whole, with backslashes.
std::wstring fullName(const fs::path& name) {
    std::error_code error;
    std::wstring full = fs::absolute(name, error).native();
    if (error || full.empty()) {
        return name.native();
    }
    std::replace(full.begin(), full.end(), L'/', L'\\');
    return full;
}

// A name as the system's calls take it without a limit of 260 characters:
// whole, after \\?\ (\\?\UNC\ for a share). The name a user gave stays
// what messages show.
std::wstring longName(const fs::path& name) {
    const std::wstring& given = name.native();
    if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) {
        return given;
    }
    const std::wstring full = fullName(name);
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) {
        return full;
    }
    return full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

// A fixed-length name for the copy beside a target, so that a target name of
// any allowed length still has its copy; hidden, so that a file manager does
// not show it while it exists.
fs::path temporaryName(const fs::path& folder) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string name = ".korvix-";
    for (int i = 0; i < 8; ++i) {
        name += kLetters[entropy() % (sizeof kLetters - 1)];
    }
    name += ".tmp";
    return folder / name;
}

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
        // A name no file can have (a control character in it), as the C
        // library's reading worded it.
        case ERROR_INVALID_NAME:
            return std::make_error_code(std::errc::invalid_argument);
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

HANDLE handleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(file));
}

FileHandle fileOf(HANDLE handle) {
    return static_cast<FileHandle>(reinterpret_cast<std::intptr_t>(handle));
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

FileIdentity identityOfInformation(const BY_HANDLE_FILE_INFORMATION& information) {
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

// The attributes a file keeps when its content is replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

FileError setAttributes(const fs::path& file, DWORD attributes) {
    if (::SetFileAttributesW(longName(file).c_str(),
                             attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL) == 0) {
        return failure(::GetLastError());
    }
    return {};
}

// Why opening a name to read it failed, a folder and a file that another
// program holds open against readers named as such.
FileError openFailure(const fs::path& name, DWORD error) {
    const FileError fault = failure(error);
    // A folder is not opened as a file.
    const DWORD attributes = ::GetFileAttributesW(longName(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return problem(FileProblem::Folder);
    }
    return fault;
}

bool sameText(std::wstring_view one, std::wstring_view other) {
    return one.size() == other.size() &&
           std::equal(one.begin(), one.end(), other.begin(),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

}  // namespace

// --- Names

bool endsWithSeparator(const fs::path& name) {
    const std::wstring& text = name.native();
    return !text.empty() && (text.back() == L'/' || text.back() == L'\\');
}

// A name that Windows keeps for a device in every folder, whatever its
// extension: NUL, CON, AUX, COM1, "aux.hex".
enum class DeviceName { None, Null, Other };

DeviceName deviceName(const fs::path& name) {
    // The part before the first dot or colon, without the spaces Windows drops:
    // "NUL:" is the device as "NUL" is, and so is "COM1:".
    std::wstring stem = name.filename().native();
    stem = stem.substr(0, stem.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ') {
        stem.pop_back();
    }
    if (sameText(stem, L"NUL")) {
        return DeviceName::Null;
    }
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"CONIN$", L"CONOUT$"}) {
        if (sameText(stem, device)) {
            return DeviceName::Other;
        }
    }
    // COM1 to COM9 and LPT1 to LPT9, also with the superscript digits ¹ ² ³.
    if (stem.size() == 4 &&
        (sameText(stem.substr(0, 3), L"COM") || sameText(stem.substr(0, 3), L"LPT"))) {
        const wchar_t digit = stem[3];
        if ((digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
            digit == L'\u00B3') {
            return DeviceName::Other;
        }
    }
    return DeviceName::None;
}

// --- Reading

FileError openForReading(const fs::path& name, FileHandle& file) {
    if (deviceName(name) != DeviceName::None) {
        return problem(FileProblem::NotAFile);
    }
    // Shared as the C library shares a file it opens for reading.
    const HANDLE handle =
        ::CreateFileW(longName(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    file = fileOf(handle);
    return handle == INVALID_HANDLE_VALUE ? openFailure(name, ::GetLastError()) : FileError();
}

FileHandle standardInput() {
    return fileOf(::GetStdHandle(STD_INPUT_HANDLE));
}

FileError kindOf(FileHandle file, Kind& kind, std::uintmax_t& size) {
    const HANDLE handle = handleOf(file);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        // A standard input that the program was started without.
        return systemError(std::make_error_code(std::errc::bad_file_descriptor));
    }
    kind = Kind::Other;
    size = 0;
    const DWORD type = ::GetFileType(handle);
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
        return failure(::GetLastError());
    }
    if (type != FILE_TYPE_DISK) {
        // A pipe or a character device (the console, NUL).
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) {
        return failure(::GetLastError());
    }
    const bool folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    kind = folder ? Kind::Folder : Kind::Regular;
    size = folder ? 0 : identityOfInformation(information).size;
    return {};
}

// A pipe tells how many bytes wait in it; anything else, and a pipe whose
// writer has gone, has nothing to wait for.
bool waitForBytes(FileHandle file, std::chrono::milliseconds wait) {
    return retryFor(wait, std::chrono::milliseconds(10), [&] {
        DWORD waiting = 0;
        return ::PeekNamedPipe(handleOf(file), nullptr, 0, nullptr, &waiting, nullptr) == 0 ||
               waiting > 0;
    });
}

FileError readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count) {
    DWORD read = 0;
    if (::ReadFile(handleOf(file), buffer,
                   static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30u)), &read,
                   nullptr) == 0) {
        const DWORD error = ::GetLastError();
        // A pipe whose writer has gone has ended.
        if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) {
            return failure(error);
        }
    }
    count = read;
    return {};
}

FileError seekToStart(FileHandle file) {
    const LARGE_INTEGER start{};
    return ::SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN) != 0
               ? FileError()
               : failure(::GetLastError());
}

void closeAfterReading(FileHandle file) {
    // Everything was read; a failing close loses nothing.
    (void)::CloseHandle(handleOf(file));
}

// --- Holding a target

FileError follow(const fs::path& target, Destination& destination) {
    switch (deviceName(target)) {
        case DeviceName::Other:
            return problem(FileProblem::DeviceName);
        case DeviceName::Null:
            // NUL in any folder is the device that takes every byte, as
            // /dev/null is: the bytes go nowhere, and nothing is replaced.
            destination = {.path = L"\\\\.\\NUL", .exists = true};
            return {};
        case DeviceName::None:
            break;
    }
    std::error_code error;
    destination = {.path = target};
    const fs::path name(longName(target));
    fs::path resolved = name;
    if (fs::is_symlink(name, error)) {
        resolved = fs::canonical(name, error);
        if (error) {
            FileError fault = problem(FileProblem::DanglingLink);
            fault.path = fs::read_symlink(name, error);
            return fault;
        }
        destination.path = resolved;
    }
    const fs::file_status status = fs::status(resolved, error);
    destination.exists = fs::exists(status);
    destination.kind = fs::is_regular_file(status) ? Kind::Regular
                       : fs::is_directory(status)  ? Kind::Folder
                                                   : Kind::Other;
    return {};
}

// The lock that the writers of one name share besides the lock of the file:
// replacing a file leaves its name empty for a moment.
struct TargetLook::State {
    // Owned from the first look to the end; none where the name gives none.
    HANDLE nameLock = nullptr;

    ~State() {
        if (nameLock != nullptr) {
            ::ReleaseMutex(nameLock);
            ::CloseHandle(nameLock);
        }
    }
};

TargetLook::TargetLook(std::chrono::milliseconds wait)
    : m_wait(wait), m_left(wait), m_state(std::make_unique<State>()) {}

TargetLook::~TargetLook() = default;

FileError TargetLook::follow(const fs::path& target, Destination& destination) {
    m_left = m_wait;
    if (FileError fault = platform::follow(target, destination)) {
        return fault;
    }
    if (m_state->nameLock != nullptr || deviceName(target) != DeviceName::None) {
        return {};
    }
    // Taken first, so that the look at the name below is not made while
    // another writer of it is between its steps.
    const auto start = std::chrono::steady_clock::now();
    const HANDLE nameLock = nameLockOf(destination.path);
    if (nameLock == nullptr) {
        return {};
    }
    if (!ownFor(nameLock, m_left)) {
        ::CloseHandle(nameLock);
        return busy(m_left);
    }
    m_state->nameLock = nameLock;
    m_left -= std::min(m_left, std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start));
    return platform::follow(target, destination);
}

FileError openToHold(const fs::path& target, const Destination& destination, Opened& opened) {
    Handle file(::CreateFileW(longName(target).c_str(), GENERIC_READ, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.open()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            opened.again = true;
            return {};
        }
        if (!heldByAnother(error) && error != ERROR_ACCESS_DENIED) {
            return failure(error);
        }
        // Another program holds it against readers, or this user may not read it.
        opened.unreadable = true;
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file.get(), &information) == 0) {
        return failure(::GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return problem(FileProblem::ReadOnlyFile);
    }
    opened.file = fileOf(file.release());
    opened.path = destination.path;
    return {};
}

FileError lockFor(FileHandle file, std::chrono::milliseconds wait) {
    const std::optional<FileError> locked =
        retryFor(wait, std::chrono::milliseconds(10), [&]() -> std::optional<FileError> {
            OVERLAPPED position = lockedByte();
            if (::LockFileEx(handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                             1, 0, &position) != 0) {
                return FileError();
            }
            const DWORD error = ::GetLastError();
            if (error == ERROR_LOCK_VIOLATION) {
                return std::nullopt;
            }
            // A file system without locks holds nobody back.
            return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION
                       ? FileError()
                       : systemError(windowsError(error));
        });
    return locked ? *locked : busy(wait);
}

void release(FileHandle file) {
    // Lets the next writer in at once: a lock that its handle's closing ends
    // may stand a while longer. The file was only read through it.
    unlock(handleOf(file));
    (void)::CloseHandle(handleOf(file));
}

FileError identityOf(FileHandle file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handleOf(file), &information) == 0) {
        return failure(::GetLastError());
    }
    identity = identityOfInformation(information);
    return {};
}

FileError identityByName(const fs::path& name, FileIdentity& identity) {
    // Read without opening its content, so that no program's sharing refuses it.
    const Handle file(::CreateFileW(longName(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.open() || ::GetFileInformationByHandle(file.get(), &information) == 0) {
        return failure(::GetLastError());
    }
    identity = identityOfInformation(information);
    return {};
}

// --- Writing

std::optional<FileError> openDirectly(const Destination& destination, FileHandle& file) {
    const HANDLE handle = ::CreateFileW(destination.path.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return failure(::GetLastError());
    }
    file = fileOf(handle);
    return FileError();
}

FileError writeAndClose(FileHandle file, std::string_view bytes) {
    Handle written(handleOf(file));
    DWORD error = writeAllTo(written.get(), bytes);
    if (const DWORD closed = written.close(); error == 0) {
        error = closed;
    }
    return error != 0 ? failure(error) : FileError();
}

struct ReplacedFile::State {
    HeldRegularFile file;
    Handle target;
    BY_HANDLE_FILE_INFORMATION information{};
    // Its access list, given to the copy: no more open to others than the file.
    PSECURITY_DESCRIPTOR security = nullptr;

    ~State() { ::LocalFree(security); }
};

ReplacedFile::ReplacedFile() : m_state(std::make_unique<State>()) {}
ReplacedFile::~ReplacedFile() = default;

FileError ReplacedFile::open(const HeldRegularFile& held) {
    m_state->file = held;
    const std::wstring name = longName(held.path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return problem(FileProblem::ReadOnlyFile);
    }
    // Held open against other writers while the copy is written; a program
    // that holds it so itself is named before anything is written.
    m_state->target.reset(
        ::CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | READ_CONTROL,
                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!m_state->target.open()) {
        const DWORD error = ::GetLastError();
        // Its security lets this user not write it.
        return error == ERROR_ACCESS_DENIED ? problem(FileProblem::ReadOnlyFile) : failure(error);
    }
    if (::GetFileInformationByHandle(m_state->target.get(), &m_state->information) == 0) {
        return failure(::GetLastError());
    }
    // A file system without access lists (FAT) gives none: the copy then has
    // its folder's, as every new file there.
    if (::GetSecurityInfo(m_state->target.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                          nullptr, nullptr, nullptr, &m_state->security) != ERROR_SUCCESS) {
        m_state->security = nullptr;
    }
    return {};
}

bool ReplacedFile::severalNames() const {
    return m_state->information.nNumberOfLinks > 1;
}

bool ReplacedFile::stillAsRead() const {
    // The name still leads to the file that was read, unchanged: no other
    // writer came in since it was opened for the replacement.
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(m_state->target.get(), &information) != 0 &&
           identityOfInformation(information) == m_state->file.read;
}

FileError ReplacedFile::rewrite(std::string_view bytes) {
    const EndHeld endHeld;
    const HANDLE target = m_state->target.get();
    const std::uint64_t oldSize = identityOfInformation(m_state->information).size;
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
    if (error != 0) {
        FileError fault = problem(FileProblem::PartlyWritten);
        fault.system = windowsError(error);
        return fault;
    }
    return {};
}

struct TemporaryCopy::State {
    fs::path path;
    Handle file;
};

TemporaryCopy::TemporaryCopy(ReplacedFile* replaced)
    : m_replaced(replaced), m_state(std::make_unique<State>()) {}

void TemporaryCopy::forget() {
    std::erase(existingCopies(), longName(m_state->path));
}

TemporaryCopy::~TemporaryCopy() {
    (void)remove();
}

bool TemporaryCopy::finish(bool erase) {
    const EndHeld held;
    m_state->file.close();
    const bool removed = !erase || ::DeleteFileW(longName(m_state->path).c_str()) != 0;
    forget();
    return removed;
}

const fs::path& TemporaryCopy::path() const {
    return m_state->path;
}

FileError TemporaryCopy::write(const fs::path& folder, std::string_view bytes) {
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    if (m_replaced != nullptr) {
        security.lpSecurityDescriptor = m_replaced->m_state->security;
    }
    Handle& file = m_state->file;
    for (int attempt = 0; attempt < 100 && !file.open(); ++attempt) {
        m_state->path = temporaryName(folder);
        EndHeld held;
        // Shared for deletion alone: Ctrl+C removes it while it is written.
        file.reset(::CreateFileW(longName(m_state->path).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                 security.lpSecurityDescriptor != nullptr ? &security : nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.open()) {
            existingCopies().push_back(longName(m_state->path));
        }
        const DWORD error = file.open() ? 0 : ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            return folderFault(FileProblem::FolderNotWritable, folder);
        }
        if (error != 0 && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return failure(error);
        }
    }
    if (!file.open()) {
        return systemError(std::make_error_code(std::errc::file_exists));
    }
    m_created = true;
    DWORD error = writeAllTo(file.get(), bytes);
    if (error == 0 && ::FlushFileBuffers(file.get()) == 0) {
        error = ::GetLastError();
    }
    if (const DWORD closed = file.close(); error == 0) {
        error = closed;
    }
    return error != 0 ? failure(error) : FileError();
}

FileError TemporaryCopy::takeOver(bool& complete) {
    complete = true;
    return setAttributes(m_state->path,
                         m_replaced->m_state->information.dwFileAttributes & kKeptAttributes);
}

FileError TemporaryCopy::replace() {
    ReplacedFile& replaced = *m_replaced;
    // The target's security, owner and attributes stay with its name; the
    // copy takes the name in one rename. No backup name: with one, the name
    // would stand empty between two renames.
    replaced.m_state->target.close();
    const std::wstring target = longName(replaced.m_state->file.path);
    const std::wstring copy = longName(m_state->path);
    const EndHeld endHeld;
    if (::ReplaceFileW(target.c_str(), copy.c_str(), nullptr, 0, nullptr, nullptr) == 0) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
            error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // Nothing changed: the target and the copy have their own names.
            return failure(error);
        }
        // The old content left the name but the copy did not take it: it is
        // moved there now, or stays where the user finds it.
        if (::MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
            const DWORD moveError = ::GetLastError();
            // Kept where the user finds it, visible (the end is held here already).
            keep();
            (void)setAttributes(m_state->path, FILE_ATTRIBUTE_NORMAL);
            FileError fault = problem(FileProblem::PartlyWritten);
            fault.system = windowsError(moveError);
            fault.leftBehind = m_state->path;
            return fault;
        }
    }
    keep();
    return {};
}

FileError TemporaryCopy::moveToNewName(const fs::path& destination) {
    if (FileError fault = setAttributes(m_state->path, FILE_ATTRIBUTE_NORMAL)) {
        return fault;
    }
    // A file made under the name meanwhile is not overwritten unseen.
    const EndHeld endHeld;
    if (::MoveFileExW(longName(m_state->path).c_str(), longName(destination).c_str(),
                      MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD error = ::GetLastError();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                   ? problem(FileProblem::ChangedSinceRead)
                   : failure(error);
    }
    keep();
    return {};
}

FileError TemporaryCopy::moveToBackup(const fs::path& destination, bool replaceExisting) {
    // The copy has the file's attributes and access list already; a backup
    // under the name is replaced only when asked, never a file made meanwhile.
    const EndHeld endHeld;
    if (::MoveFileExW(longName(m_state->path).c_str(), longName(destination).c_str(),
                      MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0)) ==
        0) {
        const DWORD error = ::GetLastError();
        if (!replaceExisting && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            return problem(FileProblem::ChangedSinceRead);
        }
        // A folder under the backup's name refuses the move as a denied
        // access: it is said as what it is, as on other systems.
        const DWORD there = ::GetFileAttributesW(longName(destination).c_str());
        if (error == ERROR_ACCESS_DENIED && there != INVALID_FILE_ATTRIBUTES &&
            (there & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return systemError(std::make_error_code(std::errc::is_a_directory));
        }
        return failure(error);
    }
    keep();
    return {};
}

void TemporaryCopy::keepForUser() {
    keep();
    (void)finish(false);
    // Visible, so that the user finds it; hidden it still holds every byte.
    (void)setAttributes(m_state->path, FILE_ATTRIBUTE_NORMAL);
}

}  // namespace korvix::platform

namespace korvix {

void removeCopiesWhenInterrupted() {
    static const bool installed = ::SetConsoleCtrlHandler(platform::removeCopiesAndEnd, TRUE) != 0;
    (void)installed;
}

// The read-only attribute; a file whose security lets this user not write it
// is learnt only when the writer opens it.
bool isWriteProtectedFile(const std::filesystem::path& file) {
    const DWORD attributes = ::GetFileAttributesW(platform::longName(file).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
               FILE_ATTRIBUTE_READONLY;
}

// Windows has no signal for a file size limit: a write beyond one simply fails.
void failWritesAtFileSizeLimit() {}

}  // namespace korvix
