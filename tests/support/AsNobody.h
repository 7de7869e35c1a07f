// Runs a piece of a test as the user nobody: tests run as root, who may
// read any file, so a file's permissions only tell as someone else. The
// piece runs in a child process and returns what it found as text.
#pragma once

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

inline std::string AsNobody(const std::function<std::string()>& piece)
{
    constexpr uid_t Nobody = 65534;
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        bool dropped = geteuid() != 0 ||
                       (setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0);
        std::string found = dropped ? piece() : "cannot become nobody";
        for (size_t done = 0; done < found.size();) {
            ssize_t n = write(ends[1], found.data() + done, found.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        _exit(0);
    }
    close(ends[1]);
    std::string found;
    char buffer[256];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
        found.append(buffer, size_t(n));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "the child did not end well: " + found;
    return found;
}
#endif
