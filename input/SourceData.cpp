#include "input/SourceData.h"

#include "input/SourceDecoder.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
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

// False when there is no regular file to read.
bool ScanFile(const std::string& fileName, TSourceScan& scan)
{
    TFileReader file(fileName);
    if (!file.IsOpen())
        return false;
    StartScan(scan);
    TSourceDecoder decoder;
    StartDecoding(decoder);
    char chunk[1 << 16];
    bool more = true;
    while (more) {
        size_t count = file.Read(chunk, sizeof chunk);
        // A short read is the end of the file or a read error: either ends the data.
        more = DecodeBytes(decoder, scan, chunk, count) && count == sizeof chunk;
    }
    FinishDecoding(decoder, scan);
    return true;
}

}  // namespace

std::string SourceFileName()
{
    std::string name = Application->ExeName();
    // Without the executable's path there is nothing beside it to read.
    if (name.empty())
        return name;
    return ChangeFileExt(name, ".txt");
}

bool ReadSourceData()
{
    ResetShop();
    TSourceScan scan;
    if (!ScanFile(SourceFileName(), scan)) {
        ShowDataError(FileNotFound);
        return false;
    }
    LoadSourceTable(scan.Table);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    return true;
}
