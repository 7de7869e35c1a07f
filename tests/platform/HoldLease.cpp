// hold-lease FILE: holds a write lease on FILE, as a Samba or NFS server
// holds one on a file a client of it has open, and prints "leased" once it
// does; it lets go when its standard input ends. The lease break that
// another program's open starts comes as SIGIO, which it ignores, as a
// server slow to answer it does.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::signal(SIGIO, SIG_IGN);
    // A write lease needs the only descriptor of the file, opened for reading.
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::puts("leased");
    std::fflush(stdout);
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
