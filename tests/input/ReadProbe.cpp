// Reads the source file beside itself and prints what the reader did.
#include <iostream>

#include "input/SourceData.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/input/ReadReport.h"

int main()
{
    bool result = ReadSourceData();
    std::cout << DescribeRead(result, HeadlessBackend().Messages);
    return 0;
}
