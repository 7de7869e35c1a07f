// Runs a program and returns what it printed on standard output, followed
// by a line with its exit status when that is not 0.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

// launcher: the words that run a program built for another machine (an
// emulator), or nothing. A Windows program and its probe run under the same
// Wine, with none.
inline std::string RunProgram(const std::filesystem::path& program,
                              [[maybe_unused]] const std::string& launcher = "")
{
#ifdef _WIN32
    // cmd.exe takes the outer quotes off and keeps the path's own.
    std::wstring command = L"\"\"" + program.wstring() + L"\"\"";
    std::FILE* pipe = _wpopen(command.c_str(), L"rb");
#else
    // A program that hangs is stopped, and its output shows it.
    std::string command = "timeout 20 " + launcher + " '" + program.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
#endif
    if (pipe == nullptr)
        return "cannot start " + program.string();
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
#ifdef _WIN32
    int status = _pclose(pipe);
    std::erase(output, '\r');  // the text mode of the program's standard output
#else
    int status = pclose(pipe);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
    if (status != 0)
        output += "\nexit status " + std::to_string(status);
    return output;
}
