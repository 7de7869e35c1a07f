// A script's constants, as the page's build tools write them from the C++
// side's own: `const Name = value;`, one a line.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

// A JavaScript string literal of UTF-8 text.
inline std::string ScriptText(const char* text)
{
    std::string literal = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            literal += '\\';
            literal += *c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            literal += escaped;
        } else {
            literal += *c;
        }
    }
    return literal + "\"";
}

inline void WriteConstant(std::FILE* to, const char* name, int value) { std::fprintf(to, "const %s = %d;\n", name, value); }

inline void WriteConstant(std::FILE* to, const char* name, const char* text)
{
    std::fprintf(to, "const %s = %s;\n", name, ScriptText(text).c_str());
}

template <size_t Count>
void WriteConstant(std::FILE* to, const char* name, const char* const (&texts)[Count])
{
    std::string list;
    for (const char* text : texts)
        list += (list.empty() ? "" : ", ") + ScriptText(text);
    std::fprintf(to, "const %s = [%s];\n", name, list.c_str());
}

// Writes the constants that write gives into the file named by the first
// argument; the exit code tells whether all of it was written.
inline int WriteConstantsFile(int argc, char** argv, void (*write)(std::FILE*))
{
    if (argc != 2)
        return 2;
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr)
        return 1;
    std::fputs("'use strict';\n", file);
    write(file);
    bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written ? 0 : 1;
}
