/*
 * Moves processing times from a file or from bytes in memory into the shop model, and turns
 * failures into warning boxes. Both routes decode and scan into a local TSourceScan first, then
 * copy its table into the parts. They differ in when the model is cleared: the file route resets
 * it before reading, the other only after the scan is accepted.
 */
#include "input/SourceData.h"

#include "input/SourceDecoder.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "shop/Shop.h"

namespace {

// UTF-8: the 8-bit text encoding of this platform.
const char* const DataErrorCaption = "Ошибка в исходных данных";
const char* const FileNotFound = "Файл с исходными данными не найден";
const char* const FileNoAccess = "Нет доступа к файлу с исходными данными";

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

// fsOpened once the file is scanned; a read that fails on the way leaves
// no table, rather than a table of the file's start.
TFileStatus ScanFile(const std::string& fileName, TSourceScan& scan)
{
    TFileReader file(fileName);
    if (file.Status() != fsOpened)
        return file.Status();
    StartScan(scan);
    TSourceDecoder decoder;
    StartDecoding(decoder);
    char chunk[1 << 16];
    bool more = true;
    // A short read is the last one. A file of exactly 65536 bytes takes a second read, which
    // yields 0 and ends the loop.
    while (more) {
        size_t count = file.Read(chunk, sizeof chunk);
        more = DecodeBytes(decoder, scan, chunk, count) && count == sizeof chunk;
    }
    // A short count alone does not tell the file's end from a failed read, so the status is asked
    // again.
    if (file.Status() != fsOpened)
        return file.Status();
    FinishDecoding(decoder, scan);
    return fsOpened;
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

bool ReadSourceFile(const std::string& fileName)
{
    ResetShop();
    TSourceScan scan;
    TFileStatus status = ScanFile(fileName, scan);
    if (status != fsOpened) {
        ShowDataError(status == fsNoAccess ? FileNoAccess : FileNotFound);
        return false;
    }
    // Loaded before the error check, so a refused table still leaves in the parts what was scanned
    // of it.
    LoadSourceTable(scan.Table);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    return true;
}

bool ReadSourceData() { return ReadSourceFile(SourceFileName()); }

bool ReplaceSourceData(std::string_view bytes)
{
    TSourceScan scan = ScanSource(bytes);
    if (scan.Error != seNone) {
        ShowDataError(MessageOf(scan.Error));
        return false;
    }
    ReleaseSchedule();
    ResetShop();
    LoadSourceTable(scan.Table);
    return true;
}
