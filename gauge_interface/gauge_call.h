// The calling convention of every function that crosses between host and
// module: the Windows standard convention, arguments pushed right to left and
// popped by the callee. GCC spells it the same way for mingw and for i386 Linux.
#pragma once

#define GAUGE_CALL __attribute__((__stdcall__))
