// The program entry of the desktop, whose window has the context menu and
// takes drops.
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
    return RunQuorindel([] { Form1->CreateCommands(); });
}
