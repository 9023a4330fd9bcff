/*
 * Hands the arguments to RunProgram and returns its exit code.
 */
#include "startup.h"

int main(int argc, char** argv) { return jxc::RunProgram(argc, argv); }
