// The program entry of the desktop, whose window has the program's icon and
// the context menu and takes drops.
#include "app/MainIcon.h"
#include "app/Program.h"
#include "app/Quorindel_U.h"

// Windows starts a wide-character program at wmain; neither entry reads
// its arguments.
#ifdef _WIN32
int wmain()
#else
int main()
#endif
{
    return RunQuorindel([] { return MainIcon(); }, [] { Form1->CreateCommands(); });
}
