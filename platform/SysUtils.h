// The library's exception class and the few services of the operating
// system the program needs: its own path and reading a file. File names are
// UTF-8 here; each system's side converts them as it must.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The message is what the standard exception display shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// The characters after which a file name's extension can no longer start:
// the folder separators of this system and, on Windows, the drive colon.
extern const char* const PathDelimiters;

// The name with its extension replaced: the extension is the text from the
// last "." that no delimiter follows; a name without one gets it appended.
std::string ChangeFileExt(const std::string& fileName, const std::string& extension);

// The full path of the running executable; empty when the system cannot
// tell.
std::string ExecutableName();

// Whether the name is a folder's (a link to one included).
bool DirectoryExists(const std::string& name);

// Whether the name is of data the user gave in place of the file it names:
// a browser's page started again with a table given after a box at its
// start. Never on a desktop, whose files are the files named.
bool IsGivenFile(const std::string& fileName);

// What became of opening a file, or of reading it since.
enum TFileStatus {
    fsOpened,
    fsNotFound,  // missing, or no regular file: a folder, a pipe, a device
    fsNoAccess,  // there but not to be read: no permission, locked, a read failed
};

// A regular file opened for reading. Opening never waits: a pipe, a device
// or a folder of that name is no file to read and leaves it closed.
class TFileReader {
public:
    explicit TFileReader(const std::string& fileName);
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    TFileStatus Status() const { return status_; }
    // Up to count bytes; 0 at the end of the file, and once a read has
    // failed, which turns the status to fsNoAccess.
    size_t Read(char* buffer, size_t count);

private:
    static constexpr intptr_t Closed = -1;
    intptr_t handle_ = Closed;  // a descriptor or a HANDLE
    TFileStatus status_ = fsNotFound;
};
