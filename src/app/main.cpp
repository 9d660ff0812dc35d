// The quillmoor program: the card game in a window (or headless), see --help.
#include "app/GameProgram.h"

int main(int argc, char** argv) {
    return GameProgram::main(argc, argv);
}
