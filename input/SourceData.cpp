#include "input/SourceData.h"

#include <sys/stat.h>

#include <cstdio>

#include "input/SourceScanner.h"
#include "platform/Forms.h"
#include "shop/Shop.h"

namespace {

// UTF-8: the 8-bit text encoding of this platform.
const char* const DataErrorCaption = "Ошибка в исходных данных";
const char* const FileNotFound = "Файл с исходными данными не найден";

const char* MessageOf(TSourceError error)
{
    switch (error) {
    case seTooManyParts:
        return "Слишком много деталей";
    case seTooManyMachines:
        return "Слишком много станков";
    case seBadTime:
        return "Недопустимое время обработки";
    case seNone:
        break;
    }
    return "";
}

void ShowDataError(const char* text)
{
    Application->MessageBox(text, DataErrorCaption, MB_OK | MB_ICONWARNING);
}

// A folder of that name opens here but is no file to read.
std::FILE* OpenSourceFile()
{
    std::FILE* file = std::fopen(SourceFileName().c_str(), "rb");
    struct stat info;
    if (file != nullptr && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

void ScanFile(std::FILE* file, TSourceScan& scan)
{
    char chunk[1 << 16];
    bool more = true;
    while (more) {
        size_t count = std::fread(chunk, 1, sizeof chunk, file);
        // A short read is the end of the file or a read error: either ends the data.
        more = ScanBytes(scan, chunk, count) && count == sizeof chunk;
    }
    FinishScan(scan);
}

}  // namespace

std::string SourceFileName()
{
    std::string name = Application->ExeName();
    // Without the executable's path there is nothing beside it to read.
    if (name.empty())
        return name;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos)
        name.erase(dot);
    return name + ".txt";
}

bool ReadSourceData()
{
    ResetShop();
    std::FILE* file = OpenSourceFile();
    if (file == nullptr) {
        ShowDataError(FileNotFound);
        return false;
    }
    TSourceScan scan;
    StartScan(scan);
    ScanFile(file, scan);
    std::fclose(file);
    LoadSourceTable(scan.Table);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    return true;
}
