// drop-files CLASS FILE...: drops files on the first top-level window of
// that class the old way, as WM_DROPFILES with a DROPFILES block of the
// files' names: the block is put into the window's process, where its
// handle is the pointer to it, as memory of fixed place is. Exit code 1
// when there is no such window or the message could not be sent.
#include <cstdio>
#include <string>

#include "platform/win32/WinApi.h"

#include <shlobj.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: drop-files CLASS FILE...\n");
        return 2;
    }
    HWND window = FindWindowW(argv[1], nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "drop-files: no window of that class\n");
        return 1;
    }
    // The names, each ended by a NUL, the list by one more.
    std::wstring names;
    for (int i = 2; i < argc; ++i) {
        wchar_t full[MAX_PATH * 4];
        DWORD length = GetFullPathNameW(argv[i], DWORD(std::size(full)), full, nullptr);
        names.append(full, length);
        names += L'\0';
    }
    names += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = {10, 10};
    header.fWide = TRUE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    void* remote = process != nullptr ? VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                                       PAGE_READWRITE)
                                      : nullptr;
    if (remote == nullptr || !WriteProcessMemory(process, remote, block.data(), block.size(), nullptr) ||
        !PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0)) {
        std::fprintf(stderr, "drop-files: the drop could not be sent\n");
        return 1;
    }
    CloseHandle(process);
    return 0;
}
