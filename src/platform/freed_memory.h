#pragma once

namespace platform {

// Keeps memory the program frees for its next use instead of handing it back to the system at
// once. A picture or a packed text allocates and frees a few hundred KB each time; with the C
// library's defaults (trim the heap above 128 KB, map big blocks afresh) every such call paid
// system calls and page faults. Called once at start.
void keep_freed_memory();

}  // namespace platform
