/*
 * Swaps a file name's extension by text search alone, appending it where the last dot belongs to a
 * folder.
 */
#include "platform/SysUtils.h"

std::string ChangeFileExt(const std::string& fileName, const std::string& extension)
{
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || fileName.find_first_of(PathDelimiters, dot) != std::string::npos)
        return fileName + extension;
    return fileName.substr(0, dot) + extension;
}
