// The quillmoor program: the card game in a window (or headless), see --help.
#include <malloc.h>

#include "app/GameProgram.h"
#include "app/QuitSignals.h"

int main(int argc, char** argv) {
    // First of all, before any other thread or any file: from here on Ctrl+C and SIGTERM end the
    // game through its own exit (the deal stopped, the store written), never by the default kill.
    QuitSignals signals([] { GameProgram::quitFromSignal(); });
    // Pictures are decoded into large blocks that live briefly. With a fixed threshold they are
    // mapped and unmapped on their own instead of raising it and staying in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The heap grows and is trimmed in steps of 4 MiB, not page by page: at launch it would
    // otherwise be given back and faulted in again some 1500 times before the first frame.
    mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    return GameProgram::main(argc, argv);
}
