// Whether the file reaches the started program as the one argument that the library is given.
#include <string>

#include "tddisp.h"

BOOL IsPathOneArgument(LPCSTR lpszCmdLine)
{
    // The launch hands on the command line split again; a name with a double quote of its own, or a
    // backslash before the closing quote, would split into something else than the classified path.
    std::string path = g_pathBuffer.data();
    std::vector<std::string> args = TDSplitCommandLine(lpszCmdLine);
    if (args.size() != 1 || args[0] != path)
        return FALSE;
    // A quote that a lead byte swallowed would leave the path longer than the file that was named.
    return lpszCmdLine == path || lpszCmdLine == '"' + path + '"';
}
