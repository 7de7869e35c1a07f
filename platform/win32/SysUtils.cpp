#include "platform/SysUtils.h"

#include <algorithm>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

const char* const PathDelimiters = "\\/:";

std::string ExecutableName()
{
    // Paths may be longer than MAX_PATH; grow until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

// A name of MAX_PATH characters or more in its extended-length form, which
// Windows opens whether or not long paths are enabled; it takes backslashes
// alone.
static std::wstring OpenableName(std::wstring name)
{
    static const std::wstring extended = L"\\\\?\\";
    if (name.size() < MAX_PATH || name.compare(0, extended.size(), extended) == 0)
        return name;
    std::replace(name.begin(), name.end(), L'/', L'\\');
    if (name.compare(0, 2, L"\\\\") == 0)  // \\server\share
        return extended + L"UNC" + name.substr(1);
    if (name.size() > 2 && name[1] == L':' && name[2] == L'\\')
        return extended + name;
    return name;
}

static bool IsFolder(const std::wstring& openableName)
{
    DWORD attributes = GetFileAttributesW(openableName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DirectoryExists(const std::string& name) { return IsFolder(OpenableName(Widen(name))); }

bool IsGivenFile(const std::string&) { return false; }

// Another program holds the file without sharing it or has locked it, or
// the user may not read it; a folder, which fails to open as
// ACCESS_DENIED without FILE_FLAG_BACKUP_SEMANTICS, is not found.
static TFileStatus StatusOfFailedOpen(const std::wstring& name, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)
        return fsNotFound;
    return IsFolder(name) ? fsNotFound : fsNoAccess;
}

TFileReader::TFileReader(const std::string& fileName)
{
    std::wstring name = OpenableName(Widen(fileName));
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        status_ = StatusOfFailedOpen(name, GetLastError());
        return;
    }
    // Consoles, printers and pipes are no data files.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    status_ = fsOpened;
}

TFileReader::~TFileReader()
{
    if (handle_ != Closed)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

size_t TFileReader::Read(char* buffer, size_t count)
{
    if (status_ != fsOpened)
        return 0;
    size_t done = 0;
    while (done < count) {
        DWORD chunk = DWORD(std::min<size_t>(count - done, 1u << 30));
        DWORD n = 0;
        // Fails on a range another program has locked, or a lost medium.
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer + done, chunk, &n, nullptr)) {
            status_ = fsNoAccess;
            return 0;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}
