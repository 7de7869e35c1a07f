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

TFileReader::TFileReader(const std::string& fileName)
{
    // A folder fails to open without FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE file = CreateFileW(Widen(fileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // Consoles, printers and pipes are no data files.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
}

TFileReader::~TFileReader()
{
    if (IsOpen())
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

size_t TFileReader::Read(char* buffer, size_t count)
{
    if (!IsOpen())
        return 0;
    size_t done = 0;
    while (done < count) {
        DWORD chunk = DWORD(std::min<size_t>(count - done, 1u << 30));
        DWORD n = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer + done, chunk, &n, nullptr) || n == 0)
            break;
        done += n;
    }
    return done;
}
