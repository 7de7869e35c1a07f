// The program entry.
#include "app/Program.h"

// Windows starts a wide-character program at wmain; neither entry reads
// its arguments.
#ifdef _WIN32
int wmain()
#else
int main()
#endif
{
    return RunQuorindel();
}
