// Texts are UTF-8 inside the program and UTF-16 where Windows takes them.
#pragma once

#include <string>

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
