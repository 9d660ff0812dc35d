// The quillmoor program: the card game in a window (or headless), see --help.
#include <malloc.h>

#include "app/GameProgram.h"

int main(int argc, char** argv) {
    // Pictures are decoded into large blocks that live briefly. With a fixed threshold they are
    // mapped and unmapped on their own instead of raising it and staying in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return GameProgram::main(argc, argv);
}
