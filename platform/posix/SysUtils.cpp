#include "platform/SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

const char* const PathDelimiters = "/";

std::string ExecutableName()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length == ssize_t(sizeof path))
        return {};
    return std::string(path, size_t(length));
}

bool DirectoryExists(const std::string& name)
{
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsGivenFile(const std::string&) { return false; }

TFileReader::TFileReader(const std::string& fileName)
{
    // O_NONBLOCK: a FIFO without a writer would otherwise hold open() forever.
    int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No permission for the file, or for a folder on its way; or another
        // program's lease on it (a file server's, for a client that has it
        // open), which a non-blocking open does not wait for.
        if (errno == EACCES || errno == EPERM || errno == EWOULDBLOCK)
            status_ = fsNoAccess;
        return;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    handle_ = fd;
    status_ = fsOpened;
}

TFileReader::~TFileReader()
{
    if (handle_ != Closed)
        close(int(handle_));
}

size_t TFileReader::Read(char* buffer, size_t count)
{
    if (status_ != fsOpened)
        return 0;
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(int(handle_), buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status_ = fsNoAccess;
            return 0;
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    return done;
}
