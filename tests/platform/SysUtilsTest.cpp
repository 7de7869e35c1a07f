// The operating system's services: the extension rule of file names, what
// counts as a file to read, and what cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempFolder.h"

#ifdef _WIN32
#include "platform/win32/WinApi.h"
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

struct ExtCase {
    const char* name;
    const char* expected;
};

const ExtCase kExtCases[] = {
    {"Quorindel", "Quorindel.txt"},
    {"Quorindel.exe", "Quorindel.txt"},
    {"Quorindel.tar.gz", "Quorindel.tar.txt"},
    {"Quorindel.", "Quorindel.txt"},
    {"/opt/my.tools/Quorindel", "/opt/my.tools/Quorindel.txt"},
    {"/opt/my.tools/Quorindel.bin", "/opt/my.tools/Quorindel.txt"},
#ifdef _WIN32
    {"C:\\my.tools\\Quorindel", "C:\\my.tools\\Quorindel.txt"},
    {"C:\\my.tools/Quorindel", "C:\\my.tools/Quorindel.txt"},
    {"C:\\Мои документы\\Quorindel.exe", "C:\\Мои документы\\Quorindel.txt"},
    {"D.:Quorindel", "D.:Quorindel.txt"},
#else
    // A backslash is an ordinary character of a name here.
    {"/opt/tools/Quorindel.a\\b", "/opt/tools/Quorindel.txt"},
#endif
};

TEST(ChangeFileExtTest, ReplacesOnlyAnExtensionOfTheLastName)
{
    for (const ExtCase& c : kExtCases)
        EXPECT_EQ(ChangeFileExt(c.name, ".txt"), c.expected) << c.name;
}

TEST(ExecutableNameTest, NamesThisTestProgram)
{
    fs::path self = Utf8Path(ExecutableName());
    ASSERT_TRUE(self.is_absolute()) << ExecutableName();
    EXPECT_TRUE(fs::is_regular_file(self)) << ExecutableName();
    EXPECT_NE(self.filename().string().find("system_tests"), std::string::npos) << ExecutableName();
}

std::string ReadAll(TFileReader& file, size_t chunk)
{
    std::string bytes;
    std::string buffer(chunk, '\0');
    size_t count;
    while ((count = file.Read(buffer.data(), chunk)) > 0)
        bytes.append(buffer, 0, count);
    return bytes;
}

TEST(FileReaderTest, ReadsARegularFileByItsUtf8NameToTheEnd)
{
    TempFolder folder;
    fs::path name = folder.Path() / Utf8Path("Данные с пробелом.txt");
    std::string bytes = "3 2 4\r\n\x1a\0tail"s;
    std::ofstream(name, std::ios::binary) << bytes;

    TFileReader file(Utf8Of(name));
    ASSERT_EQ(file.Status(), fsOpened);
    EXPECT_EQ(ReadAll(file, 4), bytes) << "every byte, in chunks, nothing translated";
    char more;
    EXPECT_EQ(file.Read(&more, 1), 0u) << "the end stays the end";
    EXPECT_EQ(file.Status(), fsOpened);
}

// Beyond the 260 characters of Windows' old limit.
TEST(FileReaderTest, ReadsAFileUnderAFolderPathOf300Characters)
{
    TempFolder folder;
    fs::path deep = folder.Path();
    while (deep.native().size() < 300)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    fs::path name = deep / "Quorindel.txt";
    std::ofstream(name, std::ios::binary) << "3 2 4\n";

    TFileReader file(Utf8Of(name));
    ASSERT_EQ(file.Status(), fsOpened) << Utf8Of(name).size() << " characters";
    EXPECT_EQ(ReadAll(file, 64), "3 2 4\n");
}

TEST(DirectoryExistsTest, TellsFoldersFromFilesAndNothing)
{
    TempFolder folder;
    fs::path cyrillic = folder.Path() / Utf8Path("Папка (1), с пробелом");
    fs::create_directory(cyrillic);
    fs::path deep = folder.Path();
    while (deep.native().size() < 300)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    fs::path file = cyrillic / "Quorindel.txt";
    std::ofstream(file) << "3 2 4\n";

    EXPECT_TRUE(DirectoryExists(Utf8Of(folder.Path())));
    EXPECT_TRUE(DirectoryExists(Utf8Of(cyrillic)));
    EXPECT_TRUE(DirectoryExists(Utf8Of(deep))) << Utf8Of(deep).size() << " characters";
    EXPECT_FALSE(DirectoryExists(Utf8Of(file)));
    EXPECT_FALSE(DirectoryExists(Utf8Of(folder.Path() / "missing")));
#ifndef _WIN32
    fs::create_directory_symlink(cyrillic, folder.Path() / "link");
    EXPECT_TRUE(DirectoryExists(Utf8Of(folder.Path() / "link")));
#endif
}

// Anything but a regular file is refused at once, without waiting on it.
TEST(FileReaderTest, RefusesWhatIsNoRegularFile)
{
    TempFolder folder;
    std::vector<fs::path> refused = {folder.Path() / "missing.txt", folder.Path()};
#ifdef _WIN32
    refused.push_back("NUL");
    refused.push_back("\\\\.\\CON");
#else
    fs::path fifo = folder.Path() / "fifo.txt";  // no writer: a blocking open would wait forever
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::path zero = folder.Path() / "zero.txt";  // endless bytes
    fs::create_symlink("/dev/zero", zero);
    refused.insert(refused.end(), {fifo, zero, "/dev/null"});
#endif
    for (const fs::path& name : refused) {
        TFileReader file(Utf8Of(name));
        EXPECT_EQ(file.Status(), fsNotFound) << name;
        char byte;
        EXPECT_EQ(file.Read(&byte, 1), 0u) << name;
    }
}

#ifndef _WIN32
TEST(FileReaderTest, FollowsASymlinkToARegularFile)
{
    TempFolder folder;
    std::ofstream(folder.Path() / "real.txt") << "7\n";
    fs::create_symlink(folder.Path() / "real.txt", folder.Path() / "link.txt");

    TFileReader file(Utf8Of(folder.Path() / "link.txt"));
    ASSERT_EQ(file.Status(), fsOpened);
    EXPECT_EQ(ReadAll(file, 64), "7\n");
}

// As nobody: a file of no permissions, a file in a folder nobody may not
// enter, and, that the test itself holds, a file anyone may read.
TEST(FileReaderTest, WithoutPermissionIsNoAccess)
{
    TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::path closed = folder.Path() / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms::owner_all);
    struct {
        fs::path Name;
        fs::perms Permissions;
        const char* Status;
    } const cases[] = {
        {folder.Path() / "none.txt", fs::perms::none, "no access"},
        {folder.Path() / "write-only.txt", fs::perms::owner_write | fs::perms::others_write, "no access"},
        {closed / "readable.txt", fs::perms::all, "no access"},
        {folder.Path() / "readable.txt", fs::perms::owner_read | fs::perms::others_read, "opened"},
    };
    for (const auto& c : cases) {
        std::ofstream(c.Name) << "7\n";
        fs::permissions(c.Name, c.Permissions);
        std::string found = AsNobody([&] {
            TFileReader file(Utf8Of(c.Name));
            return file.Status() == fsOpened ? "opened" : file.Status() == fsNoAccess ? "no access" : "not found";
        });
        EXPECT_EQ(found, c.Status) << c.Name;
    }
}

// hold-lease holding a lease on a file for as long as it lives.
class TLeaseHolder {
public:
    explicit TLeaseHolder(const fs::path& file)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        // The paths as arguments, which the shell reads as they are.
        std::string command = "exec " PROGRAM_LAUNCHER " \"$1\" \"$0\"";
        child_ = fork();
        if (child_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int end : {in[0], in[1], out[0], out[1]})
                close(end);
            execl("/bin/sh", "sh", "-c", command.c_str(), file.c_str(), HOLD_LEASE, nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        char byte;
        while (read(out[0], &byte, 1) == 1 && byte != '\n')
            said_ += byte;
        close(out[0]);
    }
    ~TLeaseHolder()
    {
        if (input_ >= 0)
            close(input_);  // its end of input: it lets go
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
    }
    TLeaseHolder(const TLeaseHolder&) = delete;
    TLeaseHolder& operator=(const TLeaseHolder&) = delete;

    // "leased" once the lease is held.
    const std::string& Said() const { return said_; }

private:
    pid_t child_ = -1;
    int input_ = -1;
    std::string said_;
};

// What a Samba or NFS server does to a file that a client of it has open:
// another program's open waits on the lease, and a non-blocking one fails.
TEST(FileReaderTest, AFileLeasedByAnotherProgramIsNoAccess)
{
    TempFolder folder;
    fs::path name = folder.Path() / "leased.txt";
    std::ofstream(name) << "7\n";
    TLeaseHolder holder(name);
    ASSERT_EQ(holder.Said(), "leased");

    TFileReader file(Utf8Of(name));
    EXPECT_EQ(file.Status(), fsNoAccess);
}

// /proc/self/mem is a regular file that fails to read at its start, as a
// failing disk would in the middle of a file.
TEST(FileReaderTest, AFailedReadIsNoAccessNotTheEnd)
{
    TFileReader file("/proc/self/mem");
    ASSERT_EQ(file.Status(), fsOpened);
    char bytes[16];
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 0u);
    EXPECT_EQ(file.Status(), fsNoAccess);
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 0u) << "no more reading";
}
#else
// What a spreadsheet does to a file it has open: no sharing at all.
TEST(FileReaderTest, AFileHeldWithoutSharingIsNoAccess)
{
    TempFolder folder;
    fs::path name = folder.Path() / "held.txt";
    std::ofstream(name) << "7\n";
    HANDLE held = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    TFileReader file(Utf8Of(name));
    EXPECT_EQ(file.Status(), fsNoAccess);
    CloseHandle(held);
}
#endif

}  // namespace
